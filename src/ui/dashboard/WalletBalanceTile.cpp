/*
 * Keeps one line of text in step with a loading flag and a balance string. The constructor builds
 * the row and then loads: an amount already on the account is shown at once, otherwise the loading
 * text stays up until the profile service answers. Both paths end in redraw(), which rebuilds the
 * label from that shared state. A click only passes the stored origin widget to the wallet opener,
 * if one is set.
 */
#include "ui/dashboard/WalletBalanceTile.h"

#include "core/model/User.h"
#include "core/model/session/Auth.h"
#include "core/services/session/ProfileService.h"
#include "ui/dashboard/DashboardIcons.h"
#include "ui/shell/ThemeManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace halvoro {

WalletBalanceTile::WalletBalanceTile(const DashboardParts& parts, QWidget* from, QWidget* parent)
    : QAbstractButton(parent), parts_(parts), from_(from),
      self_(std::make_shared<WalletBalanceTile*>(this)) {
    setCursor(Qt::PointingHandCursor);
    // Hover tracking makes Qt repaint the tile when the mouse enters or leaves, which paintEvent()
    // relies on.
    setAttribute(Qt::WA_Hover);
    setMinimumHeight(48);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 4, 16, 4);
    row->setSpacing(20);
    auto* icon = new QLabel;
    icon->setPixmap(dashboardPixmap(DashboardIcon::wallet, parts_.theme.textColor, 24));
    row->addWidget(icon);
    text_ = new QLabel;
    text_->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    // Leading alignment follows the layout direction, so right-to-left puts the text at the right
    // edge.
    text_->setLayoutDirection(Qt::RightToLeft);
    text_->setStyleSheet(
        QStringLiteral("color: %1; font-size: 15px;").arg(cssColor(parts_.theme.textColor)));
    row->addWidget(text_, 1);
    // The labels cover most of the button; without this they could take the mouse events meant for
    // it.
    for (QWidget* shown : {static_cast<QWidget*>(icon), static_cast<QWidget*>(text_)})
        shown->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (parts_.openWallet) parts_.openWallet(from_);
    });
    loadWalletBalance();
}

WalletBalanceTile::~WalletBalanceTile() = default;

QString WalletBalanceTile::shownText() const {
    return loading_ ? QStringLiteral("در حال بارگذاری...") : QStringLiteral("کیف پول: ") + balance_;
}

void WalletBalanceTile::loadWalletBalance() {
    const auto& user = parts_.auth.user;
    if (user && user->walletAmount) return showAmount(*user->walletAmount);
    redraw();
    fetchWalletBalance();
}

void WalletBalanceTile::fetchWalletBalance() {
    // The callback holds only a weak pointer: self_ dies with the tile, lock() then yields null
    // and the answer is dropped.
    std::weak_ptr<WalletBalanceTile*> weak = self_;
    parts_.profile.fetchWalletBalance([weak](std::optional<std::int64_t> amount) {
        const auto self = weak.lock();
        if (!self) return;
        WalletBalanceTile& tile = **self;
        if (amount) return tile.showAmount(*amount);
        // Without an amount the text stays "0 تومان"; the next opening asks again.
        tile.loading_ = false;
        tile.redraw();
    });
}

void WalletBalanceTile::showAmount(std::int64_t amount) {
    balance_ = QString::number(amount) + QStringLiteral(" تومان");
    loading_ = false;
    redraw();
}

void WalletBalanceTile::redraw() {
    text_->setText(shownText());
}

void WalletBalanceTile::paintEvent(QPaintEvent*) {
    // At rest nothing is painted and the background shows through; white at alpha 20 of 255 marks
    // hovering, 40 a press.
    if (!isDown() && !underMouse()) return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor(255, 255, 255, isDown() ? 40 : 20));
}

} // namespace halvoro
