/*
 * Paints an SVG picture that is looked up anew at each paint: the path function names it,
 * `rendererOf` finds or parses its renderer, and `paintEvent` scales and centres it.
 */
#include "ui/items/common/ItemPictureView.h"

#include <QPainter>

namespace halvoro {

ItemPictureView::ItemPictureView(std::function<ImagesList()> pictureOf, QWidget* parent)
    : ItemPictureView(ByPath{[pictureOf] { return imagePath(pictureOf()); }}, parent) {
    // The lambda given to the delegated constructor holds its own copy, so moving the function
    // here does not empty that one.
    pictureOf_ = std::move(pictureOf);
}

ItemPictureView::ItemPictureView(ByPath byPath, QWidget* parent)
    : QWidget(parent), pathOf_(std::move(byPath.pathOf)) {
    setMinimumSize(16, 16);
}

QSvgRenderer& ItemPictureView::rendererOf(const QString& path) {
    for (const auto& [shown, renderer] : renderers_)
        if (shown == path) return *renderer;
    return *renderers_.emplace_back(path, new QSvgRenderer(path, this)).second;
}

void ItemPictureView::paintEvent(QPaintEvent*) {
    QSvgRenderer& renderer = rendererOf(pathOf_());
    QPainter painter(this);
    // A square picture in a 40 by 30 view becomes 30 by 30, with 5 pixels left on either side.
    const QSizeF picture = renderer.defaultSize().scaled(size(), Qt::KeepAspectRatio);
    renderer.render(&painter, QRectF(QPointF((width() - picture.width()) / 2,
                                             (height() - picture.height()) / 2),
                                     picture));
}

} // namespace halvoro
