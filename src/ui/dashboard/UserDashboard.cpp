/*
 * Keeps one card per building of the signed-in user and arranges the cards in equal columns.
 * redraw() matches the number of cards to the account and refreshes them; it runs at construction,
 * on the controller's signal and on a timer. It hands over to relayout(), which rebuilds the
 * columns only when their number or the cards changed, and fitCards() then sets the widths.
 */
#include "ui/dashboard/UserDashboard.h"

#include "core/model/User.h"
#include "core/model/building/BuildingController.h"
#include "core/model/session/Auth.h"
#include "ui/dashboard/BuildingView.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/pictures/ImageAssets.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace halvoro {

namespace {

QLabel* centredText(const QString& text) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The bounds differ in kind: 999 gives 2 and 1000 gives 3, but 1400 still gives 3 and 1401 gives
// 4.
int UserDashboard::widthCalculator(int width) {
    if (width < kListBelow) return 1;
    if (width < 1000) return 2;
    if (width <= 1400) return 3;
    return 4;
}

UserDashboard::UserDashboard(const DashboardParts& parts, QWidget* parent)
    : QWidget(parent), parts_(parts), timer_(parts.clock) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    empty_ = new QWidget;
    auto* column = new QVBoxLayout(empty_);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(0);
    column->addWidget(new AssetImage(ImagesList::Logo, {80, 80}), 0, Qt::AlignHCenter);
    column->addSpacing(30);
    // The same words in every language.
    column->addWidget(centredText(QStringLiteral("برای شما هیچ ساختمانی تعریف نشده ")));
    column->addSpacing(15);
    column->addWidget(centredText(QStringLiteral("لطفا با پشتیبانی تماس بگیرید")));
    column->addSpacing(15);
    contactSupport_ = new QPushButton(QStringLiteral("ارتباط با پشتیبانی"));
    parts_.theme.simpleButtonStyle.applyTo(*contactSupport_);
    column->addWidget(contactSupport_, 0, Qt::AlignHCenter);
    outer->addWidget(empty_);

    grid_ = new QWidget;
    scroll_ = clearScrollArea(grid_);
    // A scroll bar that comes or goes narrows or widens the columns.
    scroll_->viewport()->installEventFilter(this);
    outer->addWidget(scroll_);

    connect(&parts_.buildings, &BuildingController::changed, this, &UserDashboard::redraw);
    timer_.start(kRedrawMs, [this] { redraw(); });
    redraw();
}

void UserDashboard::redraw() {
    const auto& user = parts_.auth.user;
    const int count = user ? int(user->buildings.size()) : 0;
    empty_->setVisible(count == 0);
    scroll_->setVisible(count > 0);
    bool changed = false;
    // Cards are dropped from the end, whichever building went. If the first of three goes, the
    // last card is deleted and the other two take over the remaining buildings.
    while (cards_.size() > count) {
        delete cards_.takeLast();
        changed = true;
    }
    while (cards_.size() < count) {
        cards_.append(new BuildingView(parts_, grid_));
        changed = true;
    }
    // A card stays with its position, so an open card stays open across redraws.
    for (int i = 0; i < count; ++i)
        cards_[i]->setBuilding(user->buildings[std::size_t(i)], i);
    // Forced when cards came or went, since relayout() would otherwise keep the old columns and
    // leave new cards out of them.
    relayout(changed);
}

void UserDashboard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

bool UserDashboard::eventFilter(QObject* watched, QEvent* event) {
    // Only the widths are refitted. The column count follows the dashboard's own width, so a
    // scroll bar cannot change it.
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize) fitCards();
    return QWidget::eventFilter(watched, event);
}

void UserDashboard::fitCards() {
    if (columns_ < 1) return;
    // With a viewport of 1000 and 3 columns, 1000 - 20 - 20 leaves 960, so each card is 320 wide.
    const int room = scroll_->viewport()->width() - 2 * kMargin - (columns_ - 1) * kSpacing;
    const int width = std::max(1, room / columns_);
    for (BuildingView* card : cards_)
        card->setFixedWidth(width);
}

void UserDashboard::relayout(bool force) {
    const int columns = widthCalculator(width());
    const bool list = width() < kListBelow;
    if (!force && columns == columns_ && list == list_ && grid_->layout()) return;
    columns_ = columns;
    list_ = list;
    // The old layout goes; the cards stay, children of the grid.
    delete grid_->layout();
    // A widget holds one layout at a time, so the old one must be deleted before this one is set.
    auto* row = new QHBoxLayout(grid_);
    // The list puts a gap of 10 above every card, inside its margin of 10.
    row->setContentsMargins(kMargin, list ? kMargin + kSpacing : kMargin, kMargin, kMargin);
    row->setSpacing(kSpacing);
    std::vector<QVBoxLayout*> stacks;
    for (int c = 0; c < columns; ++c) {
        auto* stack = new QVBoxLayout;
        stack->setSpacing(kSpacing);
        row->addLayout(stack);
        stacks.push_back(stack);
    }
    // Takes the pixels left over by the division in fitCards().
    row->addStretch(1);
    // Filled in reading order, one card per column and row; each keeps its own height.
    for (int i = 0; i < cards_.size(); ++i)
        stacks[std::size_t(i % columns)]->addWidget(cards_[i]);
    for (QVBoxLayout* stack : stacks)
        stack->addStretch(1);
    fitCards();
}

} // namespace halvoro
