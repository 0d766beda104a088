#pragma once

#include <functional>

class QWidget;

namespace halvoro {

// Runs `action` when `widget` is pressed and released inside it with the left button. The press
// is taken, so that what lies under the widget (a ring, a tile) does not see it.
void onTap(QWidget* widget, std::function<void()> action);

} // namespace halvoro
