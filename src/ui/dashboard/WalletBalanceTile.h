#pragma once

#include "ui/dashboard/DashboardParts.h"

#include <QAbstractButton>

#include <cstdint>
#include <memory>

class QLabel;

namespace halvoro {

// The wallet's balance in the side menu's header: the amount the account holds, fetched from the
// server once while it holds none; a tap opens the wallet. Its words are Persian in every
// language.
class WalletBalanceTile : public QAbstractButton {
    Q_OBJECT
public:
    // `from`: where the wallet dialog opens.
    WalletBalanceTile(const DashboardParts& parts, QWidget* from, QWidget* parent = nullptr);
    ~WalletBalanceTile() override;

    bool loading() const { return loading_; }
    QString balanceText() const { return balance_; }
    // What the tile reads.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void loadWalletBalance();
    void fetchWalletBalance();
    void showAmount(std::int64_t amount);
    void redraw();

    DashboardParts parts_;
    QWidget* from_;
    QString balance_ = QStringLiteral("0 تومان");
    bool loading_ = true;
    QLabel* text_ = nullptr;
    // The fetch's answer finds the tile gone once the menu closed.
    std::shared_ptr<WalletBalanceTile*> self_;
};

} // namespace halvoro
