/*
 * Builds a dialog row that runs one command when pressed, and reads back the symbol such a row
 * shows by searching the widgets inside it.
 */
#include "ui/items/common/CommandRow.h"

#include "ui/items/common/ItemDialog.h"

namespace halvoro {
namespace {
constexpr int kSymbol = 30;
} // namespace

ItemDialogButton* commandRow(Symbol symbol, const QColor& colour, const QString& text,
                             std::function<void()> onPressed, const ThemeColors& theme) {
    return new ItemDialogButton({.icon = new SymbolView(symbol, colour, kSymbol),
                                 .text = text,
                                 .child = nullptr,
                                 .trailing = nullptr,
                                 .onPressed = std::move(onPressed)},
                                theme);
}

// The search goes through nested children, because the view sits in the icon box inside the row's
// button. A null row and a row without a SymbolView both give nullopt.
std::optional<Symbol> symbolOf(const QWidget* row) {
    const auto* view = row ? row->findChild<SymbolView*>() : nullptr;
    return view ? std::optional(view->symbol()) : std::nullopt;
}

} // namespace halvoro
