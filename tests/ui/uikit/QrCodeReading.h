#pragma once

// Read only by the tests that link zbar (the end-to-end executable).
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstring>
#include <zbar.h>

namespace halvoro::test {

// What a QR reader makes of `picture`: the text of each code it finds. Light modules on a dark
// fill are read from the inverted picture (`inverted`), as a reader that takes inverted codes
// does.
inline QStringList qrCodesRead(QImage picture, bool inverted) {
    picture = picture.convertToFormat(QImage::Format_Grayscale8);
    if (inverted) picture.invertPixels();
    const int width = picture.width();
    const int height = picture.height();
    QByteArray plain(qsizetype(width) * height, 0);
    for (int y = 0; y < height; ++y)
        std::memcpy(plain.data() + qsizetype(y) * width, picture.constScanLine(y),
                    std::size_t(width));
    zbar::zbar_image_scanner_t* scanner = zbar::zbar_image_scanner_create();
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::zbar_image_t* image = zbar::zbar_image_create();
    zbar::zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(image, unsigned(width), unsigned(height));
    zbar::zbar_image_set_data(image, plain.constData(), unsigned(plain.size()), nullptr);
    zbar::zbar_scan_image(scanner, image);
    QStringList texts;
    for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image); symbol;
         symbol = zbar::zbar_symbol_next(symbol))
        texts << QString::fromUtf8(zbar::zbar_symbol_get_data(symbol));
    zbar::zbar_image_destroy(image);
    zbar::zbar_image_scanner_destroy(scanner);
    return texts;
}

} // namespace halvoro::test
