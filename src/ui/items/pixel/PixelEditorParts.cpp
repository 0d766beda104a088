/*
 * Makes the row widgets of the pixel program editor and opens its pickers. The widget functions
 * return new objects without a parent, so the caller owns each one until it goes into a layout or
 * under another widget. The picker functions keep no state: they open a dialog over `from` at the
 * current value and pass the caller's callback on to it. The choice comes back only through that
 * callback, possibly after the function has returned, so the callback must not refer to the
 * caller's locals.
 */
#include "ui/items/pixel/PixelEditorParts.h"

#include "core/model/time/Time.h"
#include "core/support/Snackbar.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/IconTextButton.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pickers/ColorPickerDialog.h"
#include "ui/toolkit/pickers/PersianTimePickerDialog.h"
#include "ui/toolkit/pickers/SliderPickerDialog.h"
#include "ui/toolkit/pictures/ColorSwatch.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace halvoro {
namespace {

// Fits inside a row: 30 plus the margins of 4 above and 4 below in pixelEditorButton makes 38,
// under the row height of 44.
constexpr int kPixelEditorSwatch = 30;
constexpr int kPixelEditorRowHeight = 44;

} // namespace

// Takes ownership of `trailing`: adding it to the button's layout makes it the button's child.
// Without one the button gets no layout and no added minimum width.
QPushButton* pixelEditorButton(const QString& text, QWidget* trailing) {
    // A line reads in its own language's direction, its trailing part at its end: the labels
    // with only an English wording read left to right in an Arabic window, those Persian in
    // every language from the right.
    const bool rightToLeft = text.isRightToLeft();
    auto* button = new IconTextButton(inOwnDirection(text));
    button->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    button->setMinimumHeight(kPixelEditorRowHeight);
    button->setCursor(Qt::PointingHandCursor);
    if (trailing) {
        auto* layout = new QHBoxLayout(button);
        layout->setContentsMargins(8, 4, 8, 4);
        layout->addStretch();
        // Its width is counted twice below, since space added around a centred text is split
        // between the two sides.
        layout->addWidget(trailing);
        // The button's text is centred; the trailing part must not sit over it.
        button->setMinimumWidth(button->sizeHint().width() + 2 * trailing->sizeHint().width());
    }
    return button;
}

QToolButton* pixelIconButton(Symbol symbol, const QString& text, const ThemeColors& theme) {
    auto* button = new QToolButton;
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIcon(symbolIcon(symbol, theme.textColor, kPixelEditorIcon));
    button->setIconSize(QSize(kPixelEditorIcon, kPixelEditorIcon));
    button->setText(text);
    button->setMinimumHeight(kPixelEditorRowHeight);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QFrame* pixelEditorFrame(const ThemeColors& theme) {
    auto* frame = new QFrame;
    // The style sheet below selects by this name. A plain QFrame selector would reach the children
    // too and draw a border around each label, as QLabel is a QFrame.
    frame->setObjectName(QStringLiteral("pixelEditorFrame"));
    // HexArgb keeps the alpha in the colour's name, as #AARRGGBB; the default format would drop it
    // and draw the border opaque.
    frame->setStyleSheet(QStringLiteral("QFrame#pixelEditorFrame { border: 1px solid %1; "
                                        "border-radius: 10px; }")
                             .arg(theme.textColor36.name(QColor::HexArgb)));
    return frame;
}

QWidget* pixelEditorSwatch(std::function<QColor()> colour, const ThemeColors& theme) {
    auto* swatch = new ColorSwatch(std::move(colour), theme.textColor36, 6);
    swatch->setFixedSize(kPixelEditorSwatch, kPixelEditorSwatch);
    // A click on the swatch falls through to the button it sits on, which holds the handler.
    swatch->setAttribute(Qt::WA_TransparentForMouseEvents);
    return swatch;
}

QString pixelLabelled(const QString& label, const QString& value) {
    return label + QStringLiteral(" : ") + value;
}

QString pixelRepetitionsText(std::int64_t count, Language language) {
    return withUnit(QString::number(count),
                    textIn(language, " بار تکرار", " repetitions", " repetitions"));
}

// Base 10 is fixed, so " 010 " gives 10 and "0x10" gives none. The empty optional lets callers
// tell a failed parse from a typed 0.
std::optional<std::int64_t> pixelTypedInteger(const QString& text) {
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return std::int64_t(value);
}

void showPixelNumberWarning(const ItemDialogContext& context) {
    context.snackbar.displaySnackbar(
        textIn(context.language, "اخطار", "Warning", "تحذير").toStdString(),
        textIn(context.language, "عدد وارد شده صحیح نمی باشد", "The entered number is not correct",
               "The entered number is not correct")
            .toStdString());
}

// The whole duration goes into the milliseconds part of the starting Time: 90500 is passed as
// 90500 milliseconds, not as 1 minute, 30 seconds and 500. convertToMilliseconds turns the picked
// Time back into one number.
void openPixelDurationPicker(QWidget* from, std::int64_t milliseconds,
                             std::function<void(std::int64_t)> onPicked,
                             const ItemDialogContext& context) {
    PersianTimePickerDialog::Options units;
    units.hasHour = false;
    units.hasMinutes = true;
    units.hasSecond = true;
    units.hasMilliSecond = true;
    openDialog(
        from,
        new PersianTimePickerDialog([onPicked = std::move(onPicked)](
                                        Time& picked) { onPicked(picked.convertToMilliseconds()); },
                                    std::make_shared<Time>(TimeParts{.milliseconds = milliseconds}),
                                    units, AppLocalizations(context.language)),
        context.theme);
}

void openPixelPercentPicker(QWidget* from, const QString& title, std::int64_t value,
                            std::function<void(std::int64_t)> onPicked,
                            const ItemDialogContext& context) {
    openDialog(from,
               new SliderPickerDialog(
                   {.onSelect = [onPicked = std::move(onPicked)](int chosen) { onPicked(chosen); },
                    .title = title,
                    .value = int(value),
                    .min = 0,
                    .max = 100},
                   AppLocalizations(context.language)),
               context.theme);
}

void openPixelColorPicker(QWidget* from, const QColor& colour,
                          std::function<void(const QColor&)> onPicked,
                          const ItemDialogContext& context) {
    openDialog(
        from,
        new ColorPickerDialog(colour, std::move(onPicked), AppLocalizations(context.language)),
        context.theme);
}

// A stored 0 or negative count opens as 1, and 5 opens as 5. No pattern is given and the minimum
// length is 0, so parsing is left to the callback, as typeRepetitions does with pixelTypedInteger.
void openPixelCountDialog(QWidget* from, const QString& title, std::int64_t count,
                          std::function<void(const QString&)> onText,
                          const ItemDialogContext& context) {
    DialogRoute::open(from,
                      new RenameDialog({.text = QString::number(std::max<std::int64_t>(count, 1)),
                                        .title = title,
                                        .minLength = 0,
                                        .onSubmit = std::move(onText),
                                        .regExp = std::nullopt,
                                        .textDirection = Qt::LeftToRight},
                                       context.snackbar, context.theme));
}

} // namespace halvoro
