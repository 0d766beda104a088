/*
 * Paints one still picture in place of a stream: open draws a grid and a caption at the size of
 * the asked definition, keeps the result and calls onFrame before it returns.
 */
#include "ui/camera/CameraStreamPlayer.h"

#include "core/model/camera/Camera.h"

#include <QLinearGradient>
#include <QPainter>

namespace halvoro {

void StillFramePlayer::open(const CameraStreamSource& source) {
    const QSize size = source.highDefinition ? kHigh : kStandard;
    QImage frame(size, QImage::Format_RGB32);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0x26, 0x32, 0x38));
    sky.setColorAt(1, QColor(0x45, 0x5A, 0x64));
    painter.fillRect(frame.rect(), sky);
    // A test pattern, so that zooming and panning show.
    painter.setPen(QPen(QColor(255, 255, 255, 40), size.width() / 640.0));
    // The 16 by 9 cells come out square: 640 / 16 and 360 / 9 both give steps of 40, and the 1280
    // by 720 picture has steps of 80.
    for (int x = 0; x <= size.width(); x += size.width() / 16)
        painter.drawLine(x, 0, x, size.height());
    for (int y = 0; y <= size.height(); y += size.height() / 9)
        painter.drawLine(0, y, size.width(), y);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(size.height() / 10);
    painter.setFont(font);
    const QString name =
        source.camera ? QString::fromStdString(source.camera->name) : QStringLiteral("—");
    const QString definition =
        QStringLiteral("%1 %2×%3")
            .arg(source.highDefinition ? QStringLiteral("HD") : QStringLiteral("SD"))
            .arg(size.width())
            .arg(size.height());
    painter.drawText(frame.rect(), Qt::AlignCenter, name + QLatin1Char('\n') + definition);
    // Painting ends before the image is handed on, so frame_ can share its pixels instead of
    // copying them.
    painter.end();
    frame_ = frame;
    if (onFrame) onFrame();
}

// The empty frame is announced too, so a listener that is still set clears its picture.
void StillFramePlayer::close() {
    frame_ = QImage();
    if (onFrame) onFrame();
}

CameraStreamPlayerMaker StillFramePlayer::maker() {
    return [] { return std::make_unique<StillFramePlayer>(); };
}

} // namespace halvoro
