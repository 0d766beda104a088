#include "ui/maintenance/BluetoothRequestDialog.h"

#include "core/support/l10n/AppLocalizations.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/frames/MessageBoxParts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace halvoro {

BluetoothRequestDialog::BluetoothRequestDialog(BluetoothAccessRequest request,
                                               const BluetoothRequestParts& parts,
                                               std::function<void()> onDone)
    : BluetoothRequestDialog(std::move(request), parts, std::move(onDone), new QWidget) {}

BluetoothRequestDialog::BluetoothRequestDialog(BluetoothAccessRequest request,
                                               const BluetoothRequestParts& parts,
                                               std::function<void()> onDone, QWidget* body)
    : BaseDialogStructure(body,
                          // Persian in every language.
                          {.title = QStringLiteral("دسترسی به بلوتوث"),
                           .portraitSize = QSizeF(350, 300),
                           .landscapeSize = QSizeF(350, 300)},
                          parts.theme),
      request_(std::move(request)), service_(parts.service), onDone_(std::move(onDone)) {
    setObjectName(QStringLiteral("bluetoothRequestDialog"));
    const QColor ink = parts.theme.textColor;
    const AppLocalizations texts(parts.language);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 0, 16, 16);
    QLabel* asked = messageBox::message(question(request_), ink);
    asked->setObjectName(QStringLiteral("question"));
    // A Persian sentence reads from the right in a window of any language.
    asked->setLayoutDirection(Qt::RightToLeft);
    column->addWidget(asked, 1);

    auto* codeRow = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("کد"));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(ink.name()));
    code_ = new QLineEdit;
    code_->setObjectName(QStringLiteral("code"));
    code_->setAlignment(Qt::AlignCenter);
    code_->setLayoutDirection(Qt::LeftToRight);
    code_->setInputMethodHints(Qt::ImhDigitsOnly);
    // At most six digits; a seventh, or anything else, leaves the field as it was.
    code_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), code_));
    codeRow->addWidget(label);
    codeRow->addWidget(code_, 1);
    column->addLayout(codeRow);

    auto* buttons = new QHBoxLayout;
    cancel_ = messageBox::button(uiText(texts.cancel()), parts.theme.accentButtonStyle);
    cancel_->setObjectName(QStringLiteral("cancel"));
    ok_ = messageBox::button(uiText(texts.ok()), parts.theme.simpleButtonStyle);
    ok_->setObjectName(QStringLiteral("ok"));
    buttons->addWidget(cancel_);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    column->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &BluetoothRequestDialog::approve);
    connect(cancel_, &QPushButton::clicked, this, &BluetoothRequestDialog::refuse);
}

BluetoothRequestDialog::~BluetoothRequestDialog() {
    // Closed by the frame's button, Escape, a tap beside it or the window going: nothing is
    // answered, but the next request may come.
    done();
}

BluetoothRequestDialog* BluetoothRequestDialog::open(QWidget* from, BluetoothAccessRequest request,
                                                     const BluetoothRequestParts& parts,
                                                     std::function<void()> onDone) {
    auto* dialog = new BluetoothRequestDialog(std::move(request), parts, std::move(onDone));
    DialogRoute::open(from, dialog);
    return dialog;
}

QString BluetoothRequestDialog::question(const BluetoothAccessRequest& request) {
    // A building without the player names it by its number.
    const QString player = request.itemName ? QString::fromStdString(*request.itemName)
                                            : QString::number(request.itemId);
    // The pieces meet without a blank between the user's name and the word after it.
    return QStringLiteral("اگر دسترسی کاربر ") +
           inOwnDirection(QString::fromStdString(request.userName)) + QStringLiteral("به بلوتوث ") +
           inOwnDirection(player) +
           QStringLiteral(" را تایید می کنید، کد ارسال شده برای کاربر را در کادر زیر وارد نمایید");
}

void BluetoothRequestDialog::approve() {
    // An empty field answers nothing; the dialog stays.
    if (code_->text().isEmpty()) return;
    service_.approve(request_, code_->text().toLongLong());
    done();
    DialogRoute::closeEnclosing(this);
}

void BluetoothRequestDialog::refuse() {
    service_.refuse(request_);
    done();
    DialogRoute::closeEnclosing(this);
}

void BluetoothRequestDialog::done() {
    if (!onDone_) return;
    const auto onDone = std::move(onDone_);
    onDone_ = nullptr;
    onDone();
}

} // namespace halvoro
