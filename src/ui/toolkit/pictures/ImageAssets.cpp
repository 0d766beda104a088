/*
 * Turns picture identifiers into resource paths and paints vector pictures scaled to fit a widget.
 * The name table and the `ImagesList` enum expand the same macro list, so an enum value is also
 * its index in the table. The widget's constructors all end in the one that takes a renderer,
 * which may be shared between widgets.
 */
#include "ui/toolkit/pictures/ImageAssets.h"

#include <QPainter>
#include <QSvgRenderer>

#include <iterator>

namespace halvoro {

namespace {
// Each picture's file name, in the order of `ImagesList`.
#define HALVORO_IMAGES_NAME(name) #name,
constexpr const char* kImageNames[] = {HALVORO_IMAGES(HALVORO_IMAGES_NAME)};
#undef HALVORO_IMAGES_NAME
} // namespace

QString imagePath(ImagesList image) {
    return QStringLiteral(":/assets/images/%1.svg")
        .arg(QLatin1String(kImageNames[std::size_t(image)]));
}

std::optional<ImagesList> imageNamed(std::string_view name) {
    // Compares exact names, including case.
    for (std::size_t index = 0; index < std::size(kImageNames); ++index)
        if (name == kImageNames[index]) return ImagesList(index);
    return std::nullopt;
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
    : AssetImage(std::make_shared<QSvgRenderer>(path), size, parent) {
    // Assigned here because a delegating constructor cannot initialise members itself.
    path_ = path;
}

AssetImage::AssetImage(std::shared_ptr<QSvgRenderer> renderer, QSize size, QWidget* parent)
    : QWidget(parent), renderer_(std::move(renderer)) {
    // A size counts as empty when either side is zero or negative, so 0 by 40 also expands.
    if (size.isEmpty())
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    else
        setFixedSize(size);
    // Clicks pass through to the widget underneath, such as a button that holds the picture.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

AssetImage::~AssetImage() = default;

void AssetImage::paintEvent(QPaintEvent*) {
    if (!renderer_->isValid()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 100 by 50 picture in a 60 by 60 widget is drawn at 60 by 30, 15 pixels down.
    const QSizeF drawn = renderer_->viewBoxF().size().scaled(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2),
                        drawn);
    renderer_->render(&painter, target);
}

} // namespace halvoro
