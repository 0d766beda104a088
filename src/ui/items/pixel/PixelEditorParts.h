#pragma once

#include "ui/items/common/ItemDialog.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QFrame;
class QPushButton;
class QToolButton;
class QWidget;

namespace halvoro {

enum class Symbol;

// The pieces the program editor and its effect cards share: their rows, texts and pickers.

// The side of the editor's icons.
inline constexpr int kPixelEditorIcon = 22;

// A button as wide as its column showing `text` in the text's own direction, with `trailing` (a
// swatch) at its end when given.
QPushButton* pixelEditorButton(const QString& text, QWidget* trailing = nullptr);
// A button of `symbol` followed by `text`, in the reading direction.
QToolButton* pixelIconButton(Symbol symbol, const QString& text, const ThemeColors& theme);
// A bordered, rounded block holding the editor's cards and the status change.
QFrame* pixelEditorFrame(const ThemeColors& theme);
// A 30 × 30 rounded swatch of the colour `colour` reads at each paint.
QWidget* pixelEditorSwatch(std::function<QColor()> colour, const ThemeColors& theme);
// `label` followed by " : " and `value`, in every language.
QString pixelLabelled(const QString& label, const QString& value);
// "n repetitions" in the language, as one piece.
QString pixelRepetitionsText(std::int64_t count, Language language);

// A typed number as an integer: digits with an optional sign, blanks around them ignored; none
// for anything else, a number too large included.
std::optional<std::int64_t> pixelTypedInteger(const QString& text);
// "The entered number is not correct", titled "Warning".
void showPixelNumberWarning(const ItemDialogContext& context);

// The editor's duration picker (minutes, seconds and milliseconds) at `milliseconds`; hands on
// the chosen duration in milliseconds.
void openPixelDurationPicker(QWidget* from, std::int64_t milliseconds,
                             std::function<void(std::int64_t)> onPicked,
                             const ItemDialogContext& context);
// A percentage from 0 to 100 on a slider, starting at `value`.
void openPixelPercentPicker(QWidget* from, const QString& title, std::int64_t value,
                            std::function<void(std::int64_t)> onPicked,
                            const ItemDialogContext& context);
void openPixelColorPicker(QWidget* from, const QColor& colour,
                          std::function<void(const QColor&)> onPicked,
                          const ItemDialogContext& context);
// A one-line dialog titled `title` for a count, starting at `count` when at least 1, else 1;
// hands on the text typed.
void openPixelCountDialog(QWidget* from, const QString& title, std::int64_t count,
                          std::function<void(const QString&)> onText,
                          const ItemDialogContext& context);

} // namespace halvoro
