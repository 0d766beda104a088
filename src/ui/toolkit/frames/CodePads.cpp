/*
 * Shows a keypad in a dialog and passes the text it completes to the virtual `returnResult`.
 * `KeypadDialog` builds the frame and the body from a `Layout`; the concrete dialogs fill in that
 * `Layout` and decide what happens to the result. A code closes its dialog before the receiver
 * runs, while a mobile number goes straight to the receiver with the dialog still open.
 */
#include "ui/toolkit/frames/CodePads.h"

#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/Keypad.h"
#include "ui/toolkit/frames/MessageBoxParts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace halvoro {
namespace {

// Giving both orientations the same size keeps the frame from changing shape when the window
// turns.
BaseDialogStructure::Options codePadsFrame(const QSizeF& size, std::optional<QString> title) {
    BaseDialogStructure::Options options;
    options.title = std::move(title);
    options.portraitSize = size;
    options.landscapeSize = size;
    return options;
}

} // namespace

// Delegates so that the body and the keypad exist before the base class, which needs the body, is
// built. `layout` is copied, not moved, because the keypad's arguments read it in the same call,
// in no fixed order.
KeypadDialog::KeypadDialog(Layout layout, const ThemeColors& theme)
    : KeypadDialog(layout, theme, new QWidget,
                   // Called once this dialog is whole: a complete text goes to `returnResult`.
                   new Keypad({.onResult = [this](const QString& code) { returnResult(code); },
                               .maxLength = layout.maxLength,
                               .prefix = layout.prefix,
                               .masked = layout.masked})) {}

KeypadDialog::KeypadDialog(Layout layout, const ThemeColors& theme, QWidget* body, Keypad* keypad)
    : BaseDialogStructure(body, codePadsFrame(layout.size, layout.title), theme), keypad_(keypad) {
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 0, 16, 16);
    if (!layout.prompt.isEmpty())
        column->addWidget(messageBox::message(layout.prompt, theme.textColor));
    column->addWidget(keypad, 1);
    if (layout.below) column->addWidget(layout.below, 0, Qt::AlignHCenter);
}

// `title` becomes the prompt above the keypad, not the header's title, which stays blank.
CodePadDialog::CodePadDialog(std::function<void(const QString&)> onResult, int maxLength,
                             std::optional<QString> title, const AppLocalizations& texts,
                             const ThemeColors& theme, bool masked)
    : KeypadDialog({.size = QSizeF(400, 600),
                    .title = std::nullopt,
                    .prompt = title.value_or(uiText(texts.enterSentCode())),
                    .prefix = {},
                    .maxLength = maxLength,
                    .below = nullptr,
                    .masked = masked},
                   theme),
      onResult_(std::move(onResult)) {}

void CodePadDialog::returnResult(const QString& code) {
    // The receiver and the code are copied into the callback, so it needs nothing from this dialog
    // once that has closed.
    DialogRoute::closeThen(this, [onResult = onResult_, code] {
        if (onResult) onResult(code);
    });
}

MobilePadDialog::MobilePadDialog(std::function<void(const QString&)> onResult,
                                 const AppLocalizations& texts, const ThemeColors& theme)
    : KeypadDialog({.size = QSizeF(500, 600),
                    .title = std::nullopt,
                    .prompt = uiText(texts.enterTheMobileNumber()),
                    .prefix = QStringLiteral("09"),
                    .maxLength = 11,
                    .below = nullptr,
                    .masked = false},
                   theme),
      onResult_(std::move(onResult)) {}

void MobilePadDialog::returnResult(const QString& number) {
    if (onResult_) onResult_(number);
}

} // namespace halvoro
