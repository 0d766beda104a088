/*
 * Encodes a drawn image as PNG by saving it into an in-memory byte array.
 */
#include "PngPicture.h"

#include <QBuffer>
#include <QImage>

namespace halvoro::fakeapi {

QByteArray pngOf(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace halvoro::fakeapi
