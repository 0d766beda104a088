#include "ui/music/library/search/MusicModelCheckBox.h"

#include <QResizeEvent>

namespace halvoro {

MusicModelCheckBoxBase::MusicModelCheckBoxBase(QWidget* child, MusicCheckBoxMode mode,
                                               QWidget* parent)
    : QWidget(parent), child_(child), mode_(mode) {
    // `none`: the card alone, where the cell is.
    child_->setParent(this);
}

void MusicModelCheckBoxBase::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    child_->setGeometry(rect());
}

} // namespace halvoro
