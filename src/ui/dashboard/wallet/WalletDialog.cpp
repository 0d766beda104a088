/*
 * Shows the wallet's balance and its transactions, and starts a payment that adds money to it. The
 * constructor builds both areas with progress rings and starts the loads; showBalance() and
 * showTransactions() replace the rings as the answers arrive, in whichever order. To add money, a
 * second dialog checks the typed amount, closes, and passes it to pay(), which asks the profile
 * service for a payment link and opens it. Nothing here changes the displayed balance after a
 * payment.
 */
#include "ui/dashboard/wallet/WalletDialog.h"

#include "core/model/User.h"
#include "core/model/session/Auth.h"
#include "core/model/time/DayText.h"
#include "core/services/session/ProfileService.h"
#include "core/support/Clock.h"
#include "core/support/DecimalText.h"
#include "core/support/JsonRead.h"
#include "core/support/Snackbar.h"
#include "ui/dashboard/wallet/WalletLook.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"
#include "ui/toolkit/frames/DialogRoute.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace halvoro {

namespace {

const char* const kWalletError = "خطا";

// A payment link opens only over https: anything else could run or reveal something locally.
bool walletPaymentLinkSafe(const QUrl& link) {
    // QUrl keeps the scheme in lower case, so one comparison also covers a link written with
    // HTTPS. A link that names no host is turned down as well.
    return link.isValid() && link.scheme() == QStringLiteral("https") && !link.host().isEmpty();
}

} // namespace

WalletDialog::WalletDialog(const DashboardParts& parts, QWidget* parent)
    : QWidget(parent), parts_(parts) {
    const ThemeColors& theme = parts_.theme;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(12);

    QFrame* card = walletCard(theme);
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(16, 16, 16, 16);
    auto* balanceRow = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("موجودی کیف پول: "));
    balanceRow->addWidget(caption);
    balanceRing_ = new CircularProgress(16, theme.accent);
    balanceRow->addWidget(balanceRing_);
    balance_ = walletBold(walletMoney(0), 16);
    // The ring and the amount share the row, and only one of them is visible: showBalance() swaps
    // them.
    balance_->hide();
    balanceRow->addWidget(balance_);
    balanceRow->addStretch(1);
    cardColumn->addLayout(balanceRow);
    increase_ = new QPushButton(QStringLiteral("افزایش موجودی"));
    theme.accentButtonStyle.applyTo(*increase_);
    increase_->setMinimumHeight(40);
    connect(increase_, &QPushButton::clicked, this, &WalletDialog::showIncreaseWalletDialog);
    cardColumn->addWidget(increase_);
    column->addWidget(card);

    column->addWidget(walletBold(QStringLiteral("آخرین تراکنشها"), 15));

    // Page 0 is the ring, page 1 the notice that nothing was found, page 2 the list. The first
    // page added is the current one, so the ring shows until showTransactions() picks another.
    transactions_ = new QStackedWidget;
    auto* ringPlace = new QWidget;
    auto* ringLayout = new QVBoxLayout(ringPlace);
    ringLayout->addWidget(new CircularProgress(32, theme.accent), 0, Qt::AlignCenter);
    transactions_->addWidget(ringPlace);
    auto* none = new QLabel(QStringLiteral("تراکنشی یافت نشد"));
    none->setAlignment(Qt::AlignCenter);
    transactions_->addWidget(none);
    auto* listBody = new QWidget;
    list_ = new QVBoxLayout(listBody);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(8);
    // This stretch stays the last item and holds the cards at the top; showTransactions() inserts
    // in front of it.
    list_->addStretch(1);
    transactions_->addWidget(clearScrollArea(listBody));
    column->addWidget(transactions_, 1);

    // Both loads run at once; the dialog may be gone when either answers.
    QPointer<WalletDialog> self(this);
    const std::shared_ptr<User> user = parts_.auth.user;
    // An amount the account already holds is shown without a request. The transactions are
    // requested in either case.
    if (user && user->walletAmount) {
        showBalance(user->walletAmount);
    } else {
        parts_.profile.fetchWalletBalance([self](std::optional<std::int64_t> amount) {
            if (self) self->showBalance(amount);
        });
    }
    parts_.profile.fetchWalletTransactions([self](Json list) {
        if (self) self->showTransactions(list);
    });
}

WalletDialog::~WalletDialog() = default;

// The dialog is created without a parent and handed to the frame, and the returned route is the
// opened one.
DialogRoute* WalletDialog::open(QWidget* from, const DashboardParts& parts) {
    auto* dialog = new WalletDialog(parts);
    const QSizeF size(kWidth, kHeight);
    auto* frame = new BaseDialogStructure(
        dialog, {.title = QStringLiteral("کیف پول"), .portraitSize = size, .landscapeSize = size},
        parts.theme);
    return DialogRoute::open(from, frame);
}

// Empty text stays empty and text that isn't an ISO date is returned unchanged. The caller
// supplies `today`, so this function reads no clock itself.
QString WalletDialog::formatDate(const QString& text, QDate today) {
    if (text.isEmpty()) return {};
    const QDateTime written = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!written.isValid()) return text;
    // The day as the text writes it, whatever zone it names.
    const QDateTime asWritten(written.date(), written.time());
    return QString::fromStdString(PublicFunction::jalaliDateHandller(asWritten, today));
}

QString WalletDialog::balanceText() const {
    return balance_->text();
}

// Ends the loading state whatever came back; a missing amount is shown as 0.
void WalletDialog::showBalance(std::optional<std::int64_t> amount) {
    balanceLoading_ = false;
    balance_->setText(walletMoney(amount.value_or(0)));
    balanceRing_->hide();
    balance_->show();
}

void WalletDialog::showTransactions(const Json& list) {
    transactionsLoading_ = false;
    for (const Json& transaction : list) {
        QWidget* card = transactionCard(transaction);
        // The count includes the trailing stretch, so the index is that of the stretch itself.
        // With only the stretch present the first card goes to 0, the second to 1, and the order
        // of the list is kept.
        list_->insertWidget(list_->count() - 1, card);
    }
    // transactionCard() adds to rows_ for each card, so an empty rows_ means that nothing was
    // listed.
    transactions_->setCurrentIndex(rows_.empty() ? 1 : 2);
}

// Builds a card from whatever fields are usable. An entry that isn't an object still gets one,
// with the placeholder description, no date line and an amount of 0. Besides returning the card it
// records its labels in rows_, which showTransactions() depends on.
QWidget* WalletDialog::transactionCard(const Json& transaction) {
    const Json* description =
        transaction.is_object() ? json::find(transaction, "description") : nullptr;
    const Json* created = transaction.is_object() ? json::find(transaction, "created_at") : nullptr;
    const Json* amountValue = transaction.is_object() ? json::find(transaction, "amount") : nullptr;
    const std::int64_t amount =
        amountValue && amountValue->is_number_integer() ? amountValue->get<std::int64_t>() : 0;

    QFrame* card = walletCard(parts_.theme);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 8, 12, 8);
    auto* texts = new QVBoxLayout;
    QLabel* title = walletLine(description && description->is_string()
                                   ? QString::fromStdString(description->get<std::string>())
                                   : QStringLiteral("بدون توضیحات"));
    title->setWordWrap(true);
    texts->addWidget(title);
    QLabel* subtitle = nullptr;
    // Without "created_at" the subtitle stays null. When the field is there but isn't a string,
    // the line is added with empty text.
    if (created) {
        const QDate today = QDateTime::fromMSecsSinceEpoch(parts_.clock.nowMs()).date();
        subtitle = walletLine(formatDate(
            created->is_string() ? QString::fromStdString(created->get<std::string>()) : QString(),
            today));
        texts->addWidget(subtitle);
    }
    row->addLayout(texts, 1);
    QLabel* money = walletBold(walletMoney(amount), 14);
    // Zero takes the income colour, like a positive amount.
    money->setStyleSheet(
        QStringLiteral("color: %1;").arg(cssColor(amount >= 0 ? kIncome : kExpense)));
    row->addWidget(money);
    rows_.push_back({title, subtitle, money});
    return card;
}

// The amount arrives only after the asking dialog has closed, and this dialog may be gone by then
// as well, hence the guarded pointer.
void WalletDialog::showIncreaseWalletDialog() {
    QPointer<WalletDialog> self(this);
    auto* ask = new IncreaseWalletDialog(parts_.theme, [self](std::int64_t amount) {
        if (self) self->pay(amount);
    });
    const QSizeF size(IncreaseWalletDialog::kWidth, IncreaseWalletDialog::kHeight);
    auto* frame = new BaseDialogStructure(ask,
                                          {.title = QStringLiteral("افزایش موجودی کیف پول"),
                                           .portraitSize = size,
                                           .landscapeSize = size},
                                          parts_.theme);
    DialogRoute::open(this, frame);
}

void WalletDialog::pay(std::int64_t amount) {
    using Kind = ProfileService::PaymentAnswer::Kind;
    const Snackbar& snackbar = parts_.snackbar;
    snackbar.displaySnackbar("", "در حال اتصال به درگاه پرداخت...");
    // Copied out of parts_, so the answer's callback can open the link without reaching back into
    // the dialog, which may be closed before the server replies.
    const auto openLink = parts_.openLink;
    parts_.profile.increaseWallet(amount, [&snackbar,
                                           openLink](const ProfileService::PaymentAnswer& answer) {
        switch (answer.kind) {
        case Kind::link: {
            // Strict mode makes malformed text an invalid URL instead of letting Qt repair it, so
            // the check below judges the link as it was sent.
            const QUrl link(QString::fromStdString(answer.text), QUrl::StrictMode);
            // The conditions are tried from left to right: the opener is called only for an
            // accepted link and only if one is set. A rejected link, a missing opener and an
            // opener that returns false all give the same message.
            if (!walletPaymentLinkSafe(link) || !openLink || !openLink(link))
                snackbar.displaySnackbar(kWalletError, "امکان باز کردن لینک پرداخت وجود ندارد");
            return;
        }
        case Kind::noLink:
            // The answer's own words are preferred, with a general message when it brought none.
            snackbar.displaySnackbar(kWalletError, answer.text.empty() ? "خطا در دریافت لینک پرداخت"
                                                                       : answer.text);
            return;
        case Kind::failed:
        case Kind::refused:
            snackbar.displaySnackbar(kWalletError, "خطا در اتصال به سرور");
            return;
        }
    });
}

// Returns either an amount or an error, not both. Surrounding spaces are ignored, so " 15000 "
// gives 15000 and text of spaces alone counts as empty. The minimum itself is accepted.
IncreaseWalletDialog::Checked IncreaseWalletDialog::check(const QString& text) {
    const QString amountText = text.trimmed();
    if (amountText.isEmpty()) return {std::nullopt, QStringLiteral("لطفاً مبلغ را وارد کنید")};
    const std::optional<std::int64_t> amount = parseDecimal(amountText.toStdString());
    if (!amount) return {std::nullopt, QStringLiteral("لطفاً یک عدد معتبر وارد کنید")};
    if (*amount < kMinimumAmount)
        return {std::nullopt, QStringLiteral("مبلغ باید حداقل 10,000 تومان باشد")};
    return {amount, {}};
}

IncreaseWalletDialog::IncreaseWalletDialog(const ThemeColors& theme,
                                           std::function<void(std::int64_t)> onAmount,
                                           QWidget* parent)
    : QWidget(parent), theme_(theme), onAmount_(std::move(onAmount)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    column->addWidget(new QLabel(QStringLiteral("حداقل مبلغ: 10,000 تومان")));
    field_ = new QLineEdit;
    field_->setPlaceholderText(QStringLiteral("مبلغ را وارد کنید"));
    field_->setInputMethodHints(Qt::ImhDigitsOnly);
    // Numbers read from left to right, so the field keeps that direction even when the interface
    // runs the other way.
    field_->setLayoutDirection(Qt::LeftToRight);
    field_->setMinimumHeight(40);
    column->addWidget(field_);
    error_ = new QLabel;
    error_->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(kRed)));
    error_->hide();
    column->addWidget(error_);
    column->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cancel_ = new QPushButton(QStringLiteral("لغو"));
    theme.simpleButtonStyle.applyTo(*cancel_);
    confirm_ = new QPushButton(QStringLiteral("تایید"));
    theme.accentButtonStyle.applyTo(*confirm_);
    // Enter in the field confirms through the field alone: the dialog must not also press one of
    // its buttons (the first of them, Cancel, would close it).
    cancel_->setAutoDefault(false);
    confirm_->setAutoDefault(false);
    buttons->addWidget(cancel_);
    buttons->addWidget(confirm_);
    column->addLayout(buttons);

    // Typing only removes an old error; the new text is judged when it is submitted.
    connect(field_, &QLineEdit::textEdited, this, [this] { showError({}); });
    connect(field_, &QLineEdit::returnPressed, this, &IncreaseWalletDialog::validateAndSubmit);
    connect(confirm_, &QPushButton::clicked, this, &IncreaseWalletDialog::validateAndSubmit);
    // Cancelling closes the dialog without calling onAmount_, so no payment starts.
    connect(cancel_, &QPushButton::clicked, this, [this] { DialogRoute::closeEnclosing(this); });
}

// An empty error hides the message and drops the field's own style sheet, which returns it to its
// usual border.
void IncreaseWalletDialog::showError(const QString& error) {
    error_->setText(error);
    error_->setVisible(!error.isEmpty());
    field_->setStyleSheet(
        error.isEmpty()
            ? QString()
            : QStringLiteral("QLineEdit { border: 1px solid %1; }").arg(cssColor(kRed)));
}

// With an error the dialog stays open and the text remains for correction. Enter and the confirm
// button both end up here.
void IncreaseWalletDialog::validateAndSubmit() {
    const Checked checked = check(field_->text());
    if (!checked.amount) return showError(checked.error);
    const std::int64_t amount = *checked.amount;
    // The callback is copied because this dialog may already be destroyed when the continuation
    // runs, so that lambda holds copies and not `this`.
    auto onAmount = onAmount_;
    DialogRoute::closeThen(this, [onAmount, amount] {
        // Calling an empty std::function would throw, so a dialog made without a callback just
        // closes.
        if (onAmount) onAmount(amount);
    });
}

} // namespace halvoro
