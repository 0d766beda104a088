/*
 * Asks a question and reports the button pressed as a bool. `confirmationBody` builds the message
 * and the buttons and wires both to close the dialog first and answer afterwards. The frame comes
 * from the base class, but `placement` replaces its size rule with one that ignores orientation.
 */
#include "ui/toolkit/frames/ConfirmationDialog.h"

#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/MessageBoxParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace halvoro {
namespace {

QWidget* confirmationBody(const QString& message, const std::function<void(bool)>& onResult,
                          const AppLocalizations& texts, const ThemeColors& theme) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 0, 16, 16);
    column->addWidget(messageBox::message(message, theme.textColor), 1);
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    QPushButton* cancel = messageBox::button(uiText(texts.cancel()), theme.accentButtonStyle);
    QPushButton* ok = messageBox::button(uiText(texts.ok()), theme.simpleButtonStyle);
    row->addWidget(cancel);
    row->addStretch(1);
    row->addWidget(ok);
    for (const auto& [button, chosen] : {std::pair{cancel, false}, std::pair{ok, true}})
        QObject::connect(button, &QPushButton::clicked, body, [body, onResult, answer = chosen] {
            DialogRoute::closeThen(body, [onResult, answer] {
                if (onResult) onResult(answer);
            });
        });
    return body;
}

BaseDialogStructure::Options confirmationFrame() {
    BaseDialogStructure::Options options;
    options.title = QStringLiteral(" ");
    // Without a close button the header offers no way out that would leave the question
    // unanswered.
    options.closeButton = false;
    return options;
}

} // namespace

ConfirmationDialog::ConfirmationDialog(const QString& message, std::function<void(bool)> onResult,
                                       const AppLocalizations& texts, const ThemeColors& theme)
    : BaseDialogStructure(confirmationBody(message, onResult, texts, theme), confirmationFrame(),
                          theme) {}

QSizeF ConfirmationDialog::dialogSize(QSizeF window) {
    // A window 360 wide gives 324; from about 445 upwards the width stays at 400.
    return QSizeF(qMin(0.9 * window.width(), 400.0), 200);
}

QRect ConfirmationDialog::placement(QSize area) const {
    // The base class would call its own static `dialogSize`, which this one hides but does not
    // override.
    return placed(area, dialogSize(area));
}

} // namespace halvoro
