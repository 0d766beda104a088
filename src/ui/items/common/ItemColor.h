#pragma once

#include "core/model/item/Color.h"

#include <QColor>

namespace halvoro {

// An item's colour as the widgets paint it, alpha included.
QColor qColorOf(const Color& color);
// A widget's colour as items keep and boards take it: each channel its fraction times 255 to
// the nearest whole number, kept within 0 to 255.
Color colorOf(const QColor& color);

} // namespace halvoro
