#pragma once

#include <QWidget>

namespace halvoro {

// Where a line starts in `widget`'s direction, whatever the script of the text it shows: a label
// would otherwise put a name in Latin letters at the left of a right-to-left dialog, under a
// line of the dialog's own language standing at the right.
inline Qt::Alignment lineStart(const QWidget& widget) {
    return Qt::AlignAbsolute | Qt::AlignVCenter |
           (widget.layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
}

} // namespace halvoro
