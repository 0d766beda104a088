#pragma once

#include "ui/toolkit/pictures/SymbolIcon.h"

#include <functional>
#include <optional>

namespace halvoro {

class ItemDialogButton;
struct ThemeColors;

// A row of an item dialog's page that sends one command: its symbol in `colour`, its text, and
// the command on a press. `symbolOf` finds the symbol of such a row again.
ItemDialogButton* commandRow(Symbol symbol, const QColor& colour, const QString& text,
                             std::function<void()> onPressed, const ThemeColors& theme);
// The symbol a row of `commandRow` shows; none for another widget.
std::optional<Symbol> symbolOf(const QWidget* row);

} // namespace halvoro
