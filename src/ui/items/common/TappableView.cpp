/*
 * Lays a picture out inside a button, which becomes its parent.
 */
#include "ui/items/common/TappableView.h"

#include <QVBoxLayout>

namespace halvoro {

TappableView::TappableView(QWidget* view, int margin, QWidget* parent)
    : QAbstractButton(parent), view_(view) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(view_);
    // Mouse events skip the picture and reach the button, whose own handling then emits `clicked`.
    view_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

} // namespace halvoro
