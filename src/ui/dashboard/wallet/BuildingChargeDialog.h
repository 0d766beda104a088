#pragma once

#include "core/support/Json.h"
#include "core/support/l10n/Language.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace halvoro {

class Auth;
class AuthFlows;
class Building;
class BuildingSettingsService;
class CircularProgress;
class DialogRoute;
class ProfileService;
class Snackbar;
struct ThemeColors;

// What the building charge dialog uses of the application; everything it names outlives it.
struct BuildingChargeParts {
    BuildingSettingsService& service;
    ProfileService& profile;
    AuthFlows& flows;
    const Auth& auth;
    const Snackbar& snackbar;
    const ThemeColors& theme;
    // The confirmation's buttons speak it; the dialog's own words are Persian in every language.
    Language language = Language::Persian;
};

// A building's charge: the user's wallet beside the building's balance and latest transactions,
// and an amount moved from the wallet into the building's charge after a confirmation. Opened
// from the building menu for the building's administrator only.
class BuildingChargeDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 700;

    // One transaction as listed.
    struct Row {
        QLabel* date = nullptr;
        QLabel* label = nullptr; // null when the transaction has no label
        QLabel* amount = nullptr;
    };

    BuildingChargeDialog(std::shared_ptr<Building> building, const BuildingChargeParts& parts,
                         QWidget* parent = nullptr);
    ~BuildingChargeDialog() override;

    // In its frame over `from`'s window.
    static DialogRoute* open(QWidget* from, std::shared_ptr<Building> building,
                             const BuildingChargeParts& parts);

    // Why `text` is no amount to take from a wallet holding `wallet` (none: not known yet);
    // empty when it is one.
    static QString validateAmount(const QString& text, std::optional<std::int64_t> wallet);
    // A transaction's date: "created_at" on the Persian calendar with its hour and minute as
    // written (no zone conversion; a text that does not read as it is), else "date".
    static QString logDate(const Json& transaction);
    // What a transaction was: an increase, a virtual SIM card's SMS, else its own words.
    static QString logLabel(const Json& transaction);

    bool walletLoading() const { return walletLoading_; }
    bool buildingLoading() const { return buildingLoading_; }
    bool submitting() const { return submitting_; }
    const std::optional<std::int64_t>& walletAmount() const { return walletAmount_; }
    QString walletText() const;
    QString buildingText() const;
    QLineEdit* amountField() const { return field_; }
    QLabel* errorLabel() const { return error_; }
    QPushButton* chargeButton() const { return charge_; }
    QPushButton* fullBalanceButton() const { return fullBalance_; }
    QToolButton* walletRefresh() const { return walletRefresh_; }
    QToolButton* buildingRefresh() const { return buildingRefresh_; }
    const std::vector<Row>& rows() const { return rows_; }
    // Shown only while the server lists some transactions.
    QFrame* logsCard() const { return logsCard_; }

    // The user's wallet from the account when it holds it, else from the server.
    void loadWalletBalance();
    // Always asks the server; `then` runs once it answered.
    void fetchWalletBalance(std::function<void()> then = {});
    void fetchBuildingBalance();
    // The whole wallet as the amount, when it holds anything.
    void setFullBalance();
    // Checks the amount, asks for a confirmation and moves it.
    void submitCharge();

private:
    void charge(std::int64_t amount);
    void charged();
    void endSubmitting(const QString& error);
    void showError(const QString& error);
    void showWallet();
    void showBuilding();
    void showLogs();
    QWidget* logRow(const Json& transaction);

    std::shared_ptr<Building> building_;
    BuildingChargeParts parts_;
    std::optional<std::int64_t> walletAmount_;
    bool walletLoading_ = true;
    bool submitting_ = false;
    bool buildingLoading_ = false;
    std::optional<Json> logs_;

    QStackedWidget* walletValue_ = nullptr;
    QLabel* wallet_ = nullptr;
    QToolButton* walletRefresh_ = nullptr;
    QStackedWidget* buildingValue_ = nullptr;
    QLabel* balance_ = nullptr;
    QToolButton* buildingRefresh_ = nullptr;
    QFrame* fieldFrame_ = nullptr;
    QLineEdit* field_ = nullptr;
    QPushButton* fullBalance_ = nullptr;
    QLabel* error_ = nullptr;
    QPushButton* charge_ = nullptr;
    CircularProgress* chargeRing_ = nullptr;
    QFrame* logsCard_ = nullptr;
    QVBoxLayout* logRows_ = nullptr;
    std::vector<Row> rows_;
};

} // namespace halvoro
