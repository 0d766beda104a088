#pragma once

#include <QString>

class QLabel;

namespace halvoro {

struct ThemeColors;

// What a list with nothing in it says instead of a blank area: one centred, wrapping line in the
// theme's readable secondary text, named "emptyListHint".
QLabel* emptyListHint(const QString& text, const ThemeColors& theme);

} // namespace halvoro
