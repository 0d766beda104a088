/*
 * Moves money from the user's wallet into a building's charge and shows both balances with the
 * latest transactions. The constructor builds the widgets, then starts the wallet and building
 * loads, whose answers land in the show functions that redraw from the stored state. A charge runs
 * as a chain: submitCharge() validates and asks, charge() sends, charged() refreshes the wallet
 * and synchronises the account, and endSubmitting() gives the button back. The submitting flag
 * spans that chain from sending onwards, so a second charge can't start in between. Service
 * callbacks hold a QPointer and do nothing once the dialog is gone.
 */
#include "ui/dashboard/wallet/BuildingChargeDialog.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "core/model/time/JalaliDate.h"
#include "core/services/buildingsettings/BuildingSettingsService.h"
#include "core/services/session/AuthFlows.h"
#include "core/services/session/ProfileService.h"
#include "core/support/DecimalText.h"
#include "core/support/JsonRead.h"
#include "core/support/Snackbar.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/dashboard/DashboardIcons.h"
#include "ui/dashboard/wallet/WalletDialog.h"
#include "ui/dashboard/wallet/WalletLook.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/LineStart.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/TurningIconButton.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace halvoro {

namespace {

const char* const kChargeTitle = "شارژ ساختمان";
const char* const kChargeUnknown = "نامشخص";

// A card's icon, caption and value (a progress ring while it loads), and its refresh button.
struct ChargeBalanceCard {
    QFrame* card = nullptr;
    // Page 0 is the ring, page 1 the amount; showWallet() and showBuilding() switch by these
    // indexes.
    QStackedWidget* value = nullptr;
    QLabel* amount = nullptr;
    QToolButton* refresh = nullptr;
};

// Builds one card and hands back the parts the dialog has to reach later. The wallet and the
// building use the same layout, so a change here alters both.
ChargeBalanceCard chargeBalanceCard(DashboardIcon icon, const QString& caption,
                                    const ThemeColors& theme) {
    QFrame* card = walletCard(theme);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 12, 12);
    row->setSpacing(12);
    auto* picture = new QLabel;
    picture->setPixmap(dashboardPixmap(icon, theme.accent, 32));
    row->addWidget(picture);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(walletLine(caption));
    auto* value = new QStackedWidget;
    auto* ringPlace = new QWidget;
    auto* ringRow = new QHBoxLayout(ringPlace);
    ringRow->setContentsMargins(0, 0, 0, 0);
    ringRow->addWidget(new CircularProgress(16, theme.accent));
    ringRow->addStretch(1);
    // The order of the two addWidget calls fixes the page numbers: the ring has to go in before
    // the amount, or loading and loaded would swap.
    value->addWidget(ringPlace);
    QLabel* amount = walletBold({}, 16);
    amount->setAlignment(lineStart(*amount));
    value->addWidget(amount);
    value->setFixedHeight(24);
    texts->addWidget(value);
    row->addLayout(texts, 1);
    auto* refresh = new TurningIconButton(toolIcon(ToolIcons::refresh, theme.textColor, 24), 24);
    row->addWidget(refresh);
    return {card, value, amount, refresh};
}

// An amount of a transaction, with "+" before it when it is 0 or more.
QString chargeSignedMoney(std::int64_t amount) {
    // Only the plus is added here; a negative amount goes to walletMoney() unchanged. Zero counts
    // as positive, which matches the colour logRow() picks.
    return (amount >= 0 ? QStringLiteral("+") : QString()) + walletMoney(amount);
}

// Turns a JSON value of whatever type into text: missing or null gives an empty string, a string
// comes without its quotes, and anything else is written as JSON, so the number 42 reads "42".
QString chargeTextOf(const Json* value) {
    if (!value || value->is_null()) return {};
    if (value->is_string()) return QString::fromStdString(value->get<std::string>());
    return QString::fromStdString(value->dump());
}

} // namespace

BuildingChargeDialog::BuildingChargeDialog(std::shared_ptr<Building> building,
                                           const BuildingChargeParts& parts, QWidget* parent)
    : QWidget(parent), building_(std::move(building)), parts_(parts) {
    const ThemeColors& theme = parts_.theme;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(12);

    const ChargeBalanceCard wallet =
        chargeBalanceCard(DashboardIcon::wallet, QStringLiteral("موجودی کیف پول من"), theme);
    walletValue_ = wallet.value;
    wallet_ = wallet.amount;
    walletRefresh_ = wallet.refresh;
    walletRefresh_->setObjectName(QStringLiteral("walletRefresh"));
    // A lambda is needed because fetchWalletBalance() takes a callback parameter: clicked carries
    // a bool, which doesn't fit it, and a default argument isn't applied through a member function
    // pointer.
    connect(walletRefresh_, &QToolButton::clicked, this, [this] { fetchWalletBalance(); });
    column->addWidget(wallet.card);

    const ChargeBalanceCard buildingCard =
        chargeBalanceCard(DashboardIcon::bank, QStringLiteral("موجودی شارژ ساختمان"), theme);
    buildingValue_ = buildingCard.value;
    balance_ = buildingCard.amount;
    buildingRefresh_ = buildingCard.refresh;
    buildingRefresh_->setObjectName(QStringLiteral("buildingRefresh"));
    connect(buildingRefresh_, &QToolButton::clicked, this,
            &BuildingChargeDialog::fetchBuildingBalance);
    column->addWidget(buildingCard.card);

    auto* fieldCaption = new QLabel(QStringLiteral("مبلغ برداشت از کیف پول"));
    // AlignAbsolute keeps the caption at the right even when the layout direction is
    // right-to-left, where a plain AlignRight would be mirrored.
    fieldCaption->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(fieldCaption);

    // The field and, inside it at its end, the button that takes the whole wallet.
    fieldFrame_ = new QFrame;
    // The style sheet set in showError() selects the frame by this name, so the two must change
    // together.
    fieldFrame_->setObjectName(QStringLiteral("chargeField"));
    auto* fieldRow = new QHBoxLayout(fieldFrame_);
    fieldRow->setContentsMargins(4, 2, 4, 2);
    field_ = new QLineEdit;
    field_->setFrame(false);
    field_->setPlaceholderText(QStringLiteral("مبلغ را وارد کنید (حداقل 5000 تومان)"));
    field_->setInputMethodHints(Qt::ImhDigitsOnly);
    // Only the digits 0 to 9 can be typed: no sign, separator or space, and no Persian digits.
    // Empty text still passes here and is left to validateAmount().
    field_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field_));
    field_->setMinimumHeight(40);
    field_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    fieldRow->addWidget(field_, 1);
    fullBalance_ = new QPushButton(QStringLiteral("برداشت کل موجودی"));
    fullBalance_->setFlat(true);
    // Enter in the field submits; it must not also press a button of the dialog.
    fullBalance_->setAutoDefault(false);
    fullBalance_->setCursor(Qt::PointingHandCursor);
    fullBalance_->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; padding: 4px 8px; }")
            .arg(cssColor(theme.accent)));
    fieldRow->addWidget(fullBalance_);
    column->addWidget(fieldFrame_);
    error_ = new QLabel;
    error_->setObjectName(QStringLiteral("chargeError"));
    error_->setWordWrap(true);
    error_->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(theme.errorText)));
    error_->hide();
    column->addWidget(error_);
    // This first call also gives the frame its normal border and background, which are set nowhere
    // else. It needs both fieldFrame_ and error_ to exist.
    showError({});

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    charge_ = new QPushButton(QStringLiteral("افزایش شارژ"));
    theme.accentButtonStyle.applyTo(*charge_);
    charge_->setMinimumHeight(40);
    charge_->setAutoDefault(false);
    // charge() empties the button's text to make room for the ring. The width is measured while
    // the label is still there, so the button doesn't shrink during a request.
    charge_->setMinimumWidth(charge_->sizeHint().width() + 24);
    auto* ringRow = new QHBoxLayout(charge_);
    ringRow->setContentsMargins(0, 0, 0, 0);
    chargeRing_ = new CircularProgress(18, Qt::white);
    ringRow->addWidget(chargeRing_, 0, Qt::AlignCenter);
    chargeRing_->hide();
    buttons->addWidget(charge_);
    column->addLayout(buttons);

    logsCard_ = walletCard(theme);
    auto* logsColumn = new QVBoxLayout(logsCard_);
    logsColumn->setContentsMargins(12, 12, 12, 12);
    logsColumn->setSpacing(8);
    logsColumn->addWidget(walletBold(QStringLiteral("آخرین تراکنشها"), 15));
    logRows_ = new QVBoxLayout;
    logRows_->setSpacing(0);
    logsColumn->addLayout(logRows_);
    // Stays hidden until showLogs() has at least one transaction to list.
    logsCard_->hide();
    column->addWidget(logsCard_);
    column->addStretch(1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(clearScrollArea(body));

    // textEdited fires for the user's typing but not for setText() or clear(). So setFullBalance()
    // has to clear the error itself, and emptying the field after a successful charge doesn't
    // raise the message for a missing amount.
    connect(field_, &QLineEdit::textEdited, this,
            [this](const QString& text) { showError(validateAmount(text, walletAmount_)); });
    connect(field_, &QLineEdit::returnPressed, this, &BuildingChargeDialog::submitCharge);
    connect(fullBalance_, &QPushButton::clicked, this, &BuildingChargeDialog::setFullBalance);
    connect(charge_, &QPushButton::clicked, this, &BuildingChargeDialog::submitCharge);

    // Drawing and loading come last because they write into labels and stacks created above. The
    // building's known balance is drawn first, then fetchBuildingBalance() puts the ring over it;
    // the wallet is asked for only when the account holds no amount.
    showWallet();
    showBuilding();
    loadWalletBalance();
    fetchBuildingBalance();
}

BuildingChargeDialog::~BuildingChargeDialog() = default;

// The dialog is created without a parent and handed to the frame, which the route then opens.
// Portrait and landscape use the same size.
DialogRoute* BuildingChargeDialog::open(QWidget* from, std::shared_ptr<Building> building,
                                        const BuildingChargeParts& parts) {
    auto* dialog = new BuildingChargeDialog(std::move(building), parts);
    const QSizeF size(kWidth, kHeight);
    auto* frame = new BaseDialogStructure(
        dialog,
        {.title = QString::fromUtf8(kChargeTitle), .portraitSize = size, .landscapeSize = size},
        parts.theme);
    return DialogRoute::open(from, frame);
}

// The checks run from the most basic to the most specific, and the first that fails gives the
// message. The wallet's amount itself is allowed: with 20000 in the wallet, 20000 passes and 20001
// is refused. While the wallet is unknown, only the upper limit is skipped.
QString BuildingChargeDialog::validateAmount(const QString& text,
                                             std::optional<std::int64_t> wallet) {
    if (text.isEmpty()) return QStringLiteral("لطفا مبلغ را وارد کنید");
    const std::optional<std::int64_t> amount = parseDecimal(text.toStdString());
    if (!amount) return QStringLiteral("مبلغ باید یک عدد صحیح باشد");
    if (*amount < BuildingSettingsService::kMinimumCharge)
        return QStringLiteral("حداقل مبلغ 5000 تومان است");
    if (wallet && *amount > *wallet)
        return QStringLiteral("مبلغ نمیتواند بیشتر از موجودی کیف پول باشد");
    return {};
}

QString BuildingChargeDialog::logDate(const Json& transaction) {
    if (!transaction.is_object()) return {};
    const Json* created = json::find(transaction, "created_at");
    // A missing or null "created_at" falls back to "date" as plain text. When that is missing too
    // the result is empty, and logRow() writes the word for unknown instead.
    if (!created || created->is_null()) return chargeTextOf(json::find(transaction, "date"));
    const QString text = chargeTextOf(created);
    const QDateTime written = QDateTime::fromString(text, Qt::ISODateWithMs);
    // Text that doesn't parse, or a day the Persian calendar conversion rejects, is returned as it
    // came, so the row still shows something. Otherwise month and day are written without padding
    // but the time with it: month 7 stays "7", while five past eight reads "08:05".
    const auto day = written.isValid() ? JalaliDate::fromDate(written.date()) : std::nullopt;
    if (!day) return text;
    // The day and time as the text writes them, whatever zone it names.
    return QStringLiteral("%1/%2/%3 %4")
        .arg(day->year)
        .arg(day->month)
        .arg(day->day)
        .arg(written.time().toString(QStringLiteral("HH:mm")));
}

// The two known types win over a description, a description wins over an unknown type, and a
// general word is the last resort. An entry that isn't an object goes straight to that word. A
// description that is an empty string is returned empty, and logRow() then adds no label.
QString BuildingChargeDialog::logLabel(const Json& transaction) {
    const Json* type = transaction.is_object() ? json::find(transaction, "type") : nullptr;
    if (type && *type == "increase") return QStringLiteral("افزایش موجودی");
    if (type && *type == "sms") return QStringLiteral("پیامک سیم کارت مجازی");
    const Json* description =
        transaction.is_object() ? json::find(transaction, "description") : nullptr;
    if (description && !description->is_null()) return chargeTextOf(description);
    if (type && !type->is_null()) return chargeTextOf(type);
    return QStringLiteral("تراکنش");
}

// The label keeps text behind the ring, so the loading flag has to be checked to avoid reporting
// an outdated amount.
QString BuildingChargeDialog::walletText() const {
    return walletLoading_ ? QString() : wallet_->text();
}

QString BuildingChargeDialog::buildingText() const {
    return buildingLoading_ ? QString() : balance_->text();
}

// Takes the account's amount without a request when there is one. Otherwise fetchWalletBalance()
// draws the ring and later the answer.
void BuildingChargeDialog::loadWalletBalance() {
    walletLoading_ = true;
    const std::shared_ptr<User>& user = parts_.auth.user;
    if (user && user->walletAmount) {
        walletAmount_ = user->walletAmount;
        walletLoading_ = false;
        return showWallet();
    }
    fetchWalletBalance();
}

// Asks even when an amount is already known. The callback `then` runs after a failed request too,
// which charged() depends on to finish its chain, but it is skipped when the dialog has been
// closed.
void BuildingChargeDialog::fetchWalletBalance(std::function<void()> then) {
    walletLoading_ = true;
    showWallet();
    QPointer<BuildingChargeDialog> self(this);
    parts_.profile.fetchWalletBalance(
        [self, then = std::move(then)](std::optional<std::int64_t> amount) {
            if (!self) return;
            // A failed request leaves the amount as it was.
            if (amount) self->walletAmount_ = amount;
            self->walletLoading_ = false;
            self->showWallet();
            // Called after the flag and label are up to date, so the follow-up sees the finished
            // state.
            if (then) then();
        });
}

// The answer brings an outcome and the transactions but no balance, so showBuilding() rereads it
// from building_ afterwards. When the outcome isn't accepted, the earlier transactions stay
// listed.
void BuildingChargeDialog::fetchBuildingBalance() {
    buildingLoading_ = true;
    showBuilding();
    QPointer<BuildingChargeDialog> self(this);
    parts_.service.readBalance(
        *building_, [self](BuildingSettingsService::Outcome outcome, std::optional<Json> logs) {
            if (!self) return;
            if (outcome == BuildingSettingsService::Outcome::accepted) {
                self->logs_ = std::move(logs);
                self->showLogs();
            }
            self->buildingLoading_ = false;
            self->showBuilding();
        });
}

// Does nothing while the wallet is unknown, zero or negative. A wallet below the minimum charge
// still fills the field, and it is submitCharge() that refuses it.
void BuildingChargeDialog::setFullBalance() {
    if (!walletAmount_ || *walletAmount_ <= 0) return;
    field_->setText(QString::number(*walletAmount_));
    showError({});
}

// Nothing is locked while the confirmation is open, because submitting_ is set only in charge().
// That is why charge() checks the flag again.
void BuildingChargeDialog::submitCharge() {
    if (submitting_) return;
    showError({});
    const QString error = validateAmount(field_->text(), walletAmount_);
    if (!error.isEmpty()) return showError(error);
    // The same text has just passed validateAmount(), so the parse succeeds and the 0 is only a
    // formal default. The confirmation captures this number, not the field, so what is sent is
    // what the question named.
    const std::int64_t amount = parseDecimal(field_->text().toStdString()).value_or(0);
    QPointer<BuildingChargeDialog> self(this);
    DialogRoute::open(this, new ConfirmationDialog(
                                QStringLiteral("آیا از برداشت ") + QString::number(amount) +
                                    QStringLiteral(" تومان از کیف پول و افزودن به شارژ ساختمان "
                                                   "اطمینان دارید؟"),
                                [self, amount](bool ok) {
                                    if (ok && self) self->charge(amount);
                                },
                                AppLocalizations(parts_.language), parts_.theme));
}

void BuildingChargeDialog::charge(std::int64_t amount) {
    // A second confirmation of the same amount sends nothing more.
    if (submitting_) return;
    // Set before the request goes out, so further clicks and Enter presses return early in
    // submitCharge() until endSubmitting() clears it.
    submitting_ = true;
    charge_->setEnabled(false);
    charge_->setText({});
    chargeRing_->show();
    QPointer<BuildingChargeDialog> self(this);
    parts_.service.increaseBalance(
        *building_, amount, [self](BuildingSettingsService::Outcome outcome) {
            if (!self) return;
            using Outcome = BuildingSettingsService::Outcome;
            // An accepted charge keeps the button locked: charged() still has the wallet and the
            // account to refresh. Other outcomes unlock it at once and leave the typed amount in
            // the field for another try.
            if (outcome == Outcome::accepted) return self->charged();
            self->endSubmitting(outcome == Outcome::noAnswer
                                    ? QStringLiteral("خطا در ارتباط با سرور")
                                    : QStringLiteral("خطا در افزایش شارژ"));
        });
}

// Runs its steps strictly one after another, each started from the callback of the one before. The
// charge is already accepted at this point, so a failed refresh or synchronisation doesn't hold
// back the success message.
void BuildingChargeDialog::charged() {
    // The service has put the new balance into the building.
    showBuilding();
    QPointer<BuildingChargeDialog> self(this);
    fetchWalletBalance([self] {
        if (!self) return;
        self->field_->clear();
        // The synchronisation replaces the account's buildings; this dialog keeps its own and
        // takes the new record's balance.
        self->parts_.flows.synchronize({}, [self](bool) {
            if (!self) return;
            // The user is read again after the synchronisation rather than captured before it, so
            // the lookup goes through the account's current buildings. If the building isn't among
            // them, the balance already held stays.
            const std::shared_ptr<User>& user = self->parts_.auth.user;
            const auto synchronised = user ? user->findBuilding(self->building_->id) : nullptr;
            if (synchronised) self->building_->balance = synchronised->balance;
            self->showBuilding();
            self->parts_.snackbar.displaySnackbar(kChargeTitle,
                                                  "شارژ ساختمان با موفقیت افزایش یافت");
            self->endSubmitting({});
        });
    });
}

// Shared end of success and failure. An empty error leaves the error line as it is instead of
// clearing it.
void BuildingChargeDialog::endSubmitting(const QString& error) {
    submitting_ = false;
    chargeRing_->hide();
    charge_->setText(QStringLiteral("افزایش شارژ"));
    charge_->setEnabled(true);
    if (!error.isEmpty()) showError(error);
}

// Sets the message and the frame's border together, so the red border and the text appear and
// vanish as one. The rule is bound to the frame's name, which keeps its border and background off
// the field and button inside it.
void BuildingChargeDialog::showError(const QString& error) {
    error_->setText(error);
    error_->setVisible(!error.isEmpty());
    const ThemeColors& theme = parts_.theme;
    fieldFrame_->setStyleSheet(
        QStringLiteral("#chargeField { background: %1; border: 1px solid %2; "
                       "border-radius: 8px; }")
            .arg(cssColor(theme.fieldBackground),
                 cssColor(error.isEmpty() ? theme.outline : theme.errorText)));
}

// Without an amount the card reads as unknown, for example after a first request that failed. Once
// an amount was received, later failures keep showing it.
void BuildingChargeDialog::showWallet() {
    wallet_->setText(walletAmount_ ? walletMoney(*walletAmount_)
                                   : QString::fromUtf8(kChargeUnknown));
    walletValue_->setCurrentIndex(walletLoading_ ? 0 : 1);
}

void BuildingChargeDialog::showBuilding() {
    balance_->setText(walletMoney(building_->balance));
    buildingValue_->setCurrentIndex(buildingLoading_ ? 0 : 1);
}

void BuildingChargeDialog::showLogs() {
    // rows_ points at labels inside the widgets deleted below, so it is emptied first.
    rows_.clear();
    // Taking item 0 shifts the others down, and takeAt() returns null once the layout is empty.
    // The widget and its layout item are separate objects, and both must be deleted.
    while (QLayoutItem* item = logRows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Absent logs, a value that isn't an array and an empty array all hide the card.
    const bool listed = logs_ && logs_->is_array() && !logs_->empty();
    if (listed)
        for (const Json& transaction : *logs_)
            logRows_->addWidget(logRow(transaction));
    logsCard_->setVisible(listed);
}

QWidget* BuildingChargeDialog::logRow(const Json& transaction) {
    const ThemeColors& theme = parts_.theme;
    const Json* amountValue = transaction.is_object() ? json::find(transaction, "amount") : nullptr;
    // "balance" stands in when "amount" is missing or isn't an integer, and 0 when neither is one.
    // With "amount" as the string "5000" and "balance" as -3000, the row shows -3000 in the
    // expense colour.
    if (!amountValue || !amountValue->is_number_integer())
        amountValue = transaction.is_object() ? json::find(transaction, "balance") : nullptr;
    const std::int64_t amount =
        amountValue && amountValue->is_number_integer() ? amountValue->get<std::int64_t>() : 0;

    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 6, 0, 6);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    const QString date = logDate(transaction);
    QLabel* title = walletLine(date.isEmpty() ? QString::fromUtf8(kChargeUnknown) : date);
    texts->addWidget(title);
    const QString labelText = logLabel(transaction);
    QLabel* label = nullptr;
    if (!labelText.isEmpty()) {
        label = walletLine(labelText);
        label->setWordWrap(true);
        label->setStyleSheet(
            QStringLiteral("color: %1; font-size: 12px;").arg(cssColor(theme.secondaryText)));
        texts->addWidget(label);
    }
    line->addLayout(texts, 1);
    QLabel* money = walletBold(chargeSignedMoney(amount), 14);
    money->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg(cssColor(amount >= 0 ? WalletDialog::kIncome : WalletDialog::kExpense)));
    line->addWidget(money);
    // Rows are recorded in the order they are listed. The label stays null when there was no text
    // for it, so readers of rows() must check it.
    rows_.push_back({title, label, money});
    return row;
}

} // namespace halvoro
