/*
 * Encodes a text into a grid of dark and light modules once, on construction, and paints that grid
 * afresh at whatever size the widget has. A resize therefore changes only the pixels per module,
 * not the code. A text that cannot be encoded leaves the size at 0, and then nothing is painted,
 * not even the ground.
 */
#include "ui/toolkit/pictures/QrCodeView.h"

#include <QPainter>
#include <qrencode.h>

#include <memory>

namespace halvoro {

namespace {

// The white border a reader needs around the code, in modules, as the standard asks.
constexpr int kQuietModules = 4;

} // namespace

QrModules QrModules::encode(const QString& text, bool lowCorrection) {
    const QByteArray bytes = text.toUtf8();
    // The library allocates the result, so its own QRcode_free must release it. The 0 lets it
    // choose the smallest version that fits.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(bytes.constData(), 0, lowCorrection ? QR_ECLEVEL_L : QR_ECLEVEL_M),
        &QRcode_free);
    QrModules modules;
    if (!code) return modules;
    modules.size = code->width;
    modules.dark.resize(std::size_t(code->width) * std::size_t(code->width));
    // Only the lowest bit tells dark from light.
    for (std::size_t i = 0; i < modules.dark.size(); ++i)
        modules.dark[i] = (code->data[i] & 1) != 0;
    return modules;
}

QrCodeView::QrCodeView(const QString& text, int maxSide, QWidget* parent)
    : QrCodeView(text, Look{}, maxSide, parent) {}

QrCodeView::QrCodeView(const QString& text, Look look, int maxSide, QWidget* parent)
    : QWidget(parent), look_(look), modules_(QrModules::encode(text, look.lowCorrection)),
      maxSide_(maxSide) {
    setMinimumSize(64, 64);
    setMaximumSize(maxSide, maxSide);
}

QSize QrCodeView::sizeHint() const {
    return {maxSide_, maxSide_};
}

void QrCodeView::paintEvent(QPaintEvent*) {
    if (modules_.size == 0) return;
    QPainter painter(this);
    const int side = std::min(width(), height());
    const int cells = modules_.size + 2 * kQuietModules;
    // Whole pixels keep the modules equal: at side 200 a 21-module code has 29 cells of 6 px, 174
    // in all, leaving 13 on each side.
    const int module = std::max(1, side / cells);
    const int drawn = module * cells;
    const QPoint origin((width() - drawn) / 2, (height() - drawn) / 2);
    painter.fillRect(QRect(origin, QSize(drawn, drawn)), look_.ground);
    for (int y = 0; y < modules_.size; ++y)
        for (int x = 0; x < modules_.size; ++x)
            if (modules_.at(x, y))
                painter.fillRect(origin.x() + (x + kQuietModules) * module,
                                 origin.y() + (y + kQuietModules) * module, module, module,
                                 look_.modules);
}

} // namespace halvoro
