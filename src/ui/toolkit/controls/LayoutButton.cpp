/*
 * Answers a parent layout's questions about size from the button's inner layout, and from
 * QPushButton while it has none. The vertical policy lets the button grow beyond its hint but not
 * shrink below it, which would cut wrapped lines.
 */
#include "ui/toolkit/controls/LayoutButton.h"

#include <QLayout>

namespace halvoro {

LayoutButton::LayoutButton(QWidget* parent) : QPushButton(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize LayoutButton::sizeHint() const {
    return layout() ? layout()->totalSizeHint() : QPushButton::sizeHint();
}

QSize LayoutButton::minimumSizeHint() const {
    return layout() ? layout()->totalMinimumSize() : QPushButton::minimumSizeHint();
}

bool LayoutButton::hasHeightForWidth() const {
    return layout() ? layout()->hasHeightForWidth() : QPushButton::hasHeightForWidth();
}

int LayoutButton::heightForWidth(int width) const {
    // A layout without height for width leaves the answer to the base class, in step with
    // hasHeightForWidth().
    return layout() && layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                     : QPushButton::heightForWidth(width);
}

} // namespace halvoro
