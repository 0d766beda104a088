#include "ui/items/common/ItemPictureView.h"

#include <QPainter>

namespace halvoro {

ItemPictureView::ItemPictureView(std::function<ImagesList()> pictureOf, QWidget* parent)
    : QWidget(parent), pictureOf_(std::move(pictureOf)) {
    setMinimumSize(16, 16);
}

void ItemPictureView::paintEvent(QPaintEvent*) {
    const ImagesList wanted = pictureOf_();
    if (loaded_ != wanted) {
        renderer_.load(imagePath(wanted));
        loaded_ = wanted;
    }
    QPainter painter(this);
    const QSizeF picture = renderer_.defaultSize().scaled(size(), Qt::KeepAspectRatio);
    renderer_.render(&painter, QRectF(QPointF((width() - picture.width()) / 2,
                                              (height() - picture.height()) / 2),
                                      picture));
}

} // namespace halvoro
