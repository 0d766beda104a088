#pragma once

#include "core/support/Json.h"
#include "ui/dashboard/DashboardParts.h"

#include <QColor>
#include <QDate>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace halvoro {

class CircularProgress;
class DialogRoute;

// The wallet: its balance, its latest transactions, and money paid in through the payment
// gateway, whose link opens in the system's browser. Its words are Persian in every language.
class WalletDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 700;
    static inline const QColor kIncome{0x4C, 0xAF, 0x50};
    static inline const QColor kExpense{0xEF, 0x53, 0x50};

    // One transaction as listed.
    struct Row {
        QLabel* title;
        QLabel* subtitle; // null without a date
        QLabel* amount;
    };

    explicit WalletDialog(const DashboardParts& parts, QWidget* parent = nullptr);
    ~WalletDialog() override;

    // In its frame over `from`'s window.
    static DialogRoute* open(QWidget* from, const DashboardParts& parts);
    // The day of a transaction's "created_at" as written (no zone conversion): today, yesterday
    // or its Persian-calendar date; a text that does not read as it is.
    static QString formatDate(const QString& text, QDate today);

    bool balanceLoading() const { return balanceLoading_; }
    bool transactionsLoading() const { return transactionsLoading_; }
    // The balance as shown, with its currency.
    QString balanceText() const;
    const std::vector<Row>& rows() const { return rows_; }
    // The list's place: the progress ring, the empty notice or the list.
    QStackedWidget* transactionsView() const { return transactions_; }
    QPushButton* increaseButton() const { return increase_; }

    void showIncreaseWalletDialog();
    // Asks the server for a link paying `amount` into the wallet and opens it.
    void pay(std::int64_t amount);

private:
    void showBalance(std::optional<std::int64_t> amount);
    void showTransactions(const Json& list);
    QWidget* transactionCard(const Json& transaction);

    DashboardParts parts_;
    bool balanceLoading_ = true;
    bool transactionsLoading_ = true;
    QLabel* balance_ = nullptr;
    CircularProgress* balanceRing_ = nullptr;
    QPushButton* increase_ = nullptr;
    QStackedWidget* transactions_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    std::vector<Row> rows_;
};

// Asks for an amount to pay into the wallet and hands on an acceptable one.
class IncreaseWalletDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr std::int64_t kMinimumAmount = 10000;
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 280;

    // An acceptable amount, or the reason the text is not one.
    struct Checked {
        std::optional<std::int64_t> amount;
        QString error;
    };
    static Checked check(const QString& text);

    IncreaseWalletDialog(const ThemeColors& theme, std::function<void(std::int64_t)> onAmount,
                         QWidget* parent = nullptr);

    QLineEdit* field() const { return field_; }
    QLabel* errorLabel() const { return error_; }
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }

    // Shows why the amount is refused, or closes and hands it on.
    void validateAndSubmit();

private:
    void showError(const QString& error);

    const ThemeColors& theme_;
    std::function<void(std::int64_t)> onAmount_;
    QLineEdit* field_ = nullptr;
    QLabel* error_ = nullptr;
    QPushButton* confirm_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace halvoro
