#include "ui/items/common/ItemPictureView.h"

#include <QPainter>

namespace halvoro {

ItemPictureView::ItemPictureView(std::function<ImagesList()> pictureOf, QWidget* parent)
    : ItemPictureView(ByPath{[pictureOf] { return imagePath(pictureOf()); }}, parent) {
    pictureOf_ = std::move(pictureOf);
}

ItemPictureView::ItemPictureView(ByPath byPath, QWidget* parent)
    : QWidget(parent), pathOf_(std::move(byPath.pathOf)) {
    setMinimumSize(16, 16);
}

void ItemPictureView::paintEvent(QPaintEvent*) {
    const QString wanted = pathOf_();
    if (loaded_ != wanted) {
        renderer_.load(wanted);
        loaded_ = wanted;
    }
    QPainter painter(this);
    const QSizeF picture = renderer_.defaultSize().scaled(size(), Qt::KeepAspectRatio);
    renderer_.render(&painter, QRectF(QPointF((width() - picture.width()) / 2,
                                              (height() - picture.height()) / 2),
                                      picture));
}

} // namespace halvoro
