// The music store's covers, drawn on request.
#include "MusicLibraryCovers.h"

#include "PngPicture.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

namespace halvoro::fakeapi {

QByteArray drawMusicCover(std::uint32_t seed, const QString& title, bool wide) {
    constexpr int kSide = 256;
    QImage image(wide ? 2 * kSide : kSide, kSide, QImage::Format_RGB32);
    // Neighbouring seeds land 47 degrees apart on the colour wheel: seed 10 gives 470 % 360 = 110.
    // Unsigned arithmetic keeps the hue within 0 to 359.
    image.fill(QColor::fromHsv(int(seed * 47U % 360U), 150, 200));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(kSide / 2);
    font.setBold(true);
    painter.setFont(font);
    // Trimmed first, so a leading space is not taken for the letter; an empty title leaves plain
    // colour.
    const QString letter = title.trimmed().left(1).toUpper();
    painter.drawText(image.rect(), Qt::AlignCenter, letter);
    painter.end();
    return pngOf(image);
}

} // namespace halvoro::fakeapi
