#pragma once

#include "core/support/l10n/Language.h"

#include <cstddef>
#include <functional>

class QWidget;

namespace halvoro {

struct ThemeColors;
struct URLayout;

// A press (false) or long press (true) of the button of the key at `position` in its group's
// `keys`; the screen reads the key at that moment, so a record's key order decides what is sent.
using KeyGroupPress = std::function<void(std::size_t position, bool longPress)>;

// The buttons of one key group, filling the space the caller gives it (the caller sizes the
// group by its flex). Every key button is a QAbstractButton whose property "keyPosition" is its
// key's position; a button for which the group's record holds no key is disabled. A long press
// reports only the long press. Without `onKey` the buttons are drawn only, reacting to nothing
// and letting a press through to what holds them (previews).
QWidget* keyGroupView(const URLayout& group, const ThemeColors& theme, Language language,
                      KeyGroupPress onKey, QWidget* parent = nullptr);

} // namespace halvoro
