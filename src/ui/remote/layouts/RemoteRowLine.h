#pragma once

#include "core/model/remote/URRow.h"

#include <QWidget>

#include <functional>

namespace halvoro {

// The view of one group of a row, made by the screen that shows the row.
using RemoteGroupView = std::function<QWidget*(const URLayout&)>;

// The line of one row of a remote: the row's groups in order and the empty shares its
// alignment asks for, sharing the line's width in proportion to their flex. Start and end are
// those of the line's reading direction, so a start row stands at the right in Persian.
QWidget* remoteRowLine(const URRow& row, const RemoteGroupView& groupView,
                       QWidget* parent = nullptr);

} // namespace halvoro
