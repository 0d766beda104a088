#pragma once

#include <QSizePolicy>
#include <QWidget>

namespace halvoro {

// `widget` keeps its place in the layout while hidden, so that a line that comes and goes (an
// error under a field, a countdown) moves nothing around it.
inline void keepPlaceWhenHidden(QWidget& widget) {
    QSizePolicy policy = widget.sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget.setSizePolicy(policy);
}

} // namespace halvoro
