#include "ui/toolkit/ImageAssets.h"

#include <QPainter>
#include <QSvgRenderer>

namespace halvoro {

QString imagePath(ImagesList image) {
    const char* name = "Logo";
    switch (image) {
    case ImagesList::Logo:
        break;
    case ImagesList::Blocked:
        name = "Blocked";
        break;
    case ImagesList::Upgrade:
        name = "Upgrade";
        break;
    case ImagesList::Scenario:
        name = "Scenario";
        break;
    case ImagesList::SmartScenario:
        name = "SmartScenario";
        break;
    case ImagesList::RedShield:
        name = "RedShield";
        break;
    case ImagesList::Music:
        name = "Music";
        break;
    case ImagesList::Settings:
        name = "Settings";
        break;
    case ImagesList::Device:
        name = "Device";
        break;
    case ImagesList::Microphone:
        name = "Microphone";
        break;
    case ImagesList::Power:
        name = "Power";
        break;
    case ImagesList::TempHumidity:
        name = "TempHumidity";
        break;
    case ImagesList::Wallet:
        name = "Wallet";
        break;
    case ImagesList::Team:
        name = "Team";
        break;
    case ImagesList::Log:
        name = "Log";
        break;
    case ImagesList::Remote:
        name = "Remote";
        break;
    case ImagesList::SharedItem:
        name = "SharedItem";
        break;
    }
    return QStringLiteral(":/assets/images/%1.svg").arg(QLatin1String(name));
}

QString itemViewImagePath(ItemViews view, bool on) {
    // The model names the picture by its asset path; ours are vectors in the resources.
    QString path = QString::fromStdString(itemViewImage(view, on));
    path.replace(QLatin1String(".png"), QLatin1String(".svg"));
    return QStringLiteral(":/") + path;
}

AssetImage::AssetImage(ImagesList image, QSize size, QWidget* parent)
    : AssetImage(imagePath(image), size, parent) {}

AssetImage::AssetImage(const QString& path, QSize size, QWidget* parent)
    : QWidget(parent), path_(path), renderer_(std::make_unique<QSvgRenderer>(path)) {
    if (size.isEmpty())
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    else
        setFixedSize(size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

AssetImage::~AssetImage() = default;

void AssetImage::paintEvent(QPaintEvent*) {
    if (!renderer_->isValid()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF drawn = renderer_->viewBoxF().size().scaled(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2),
                        drawn);
    renderer_->render(&painter, target);
}

} // namespace halvoro
