/*
 * Sets up the building editing screen: an app bar, a scroll area and a row of three tab buttons,
 * with the chosen tab's view inside the scroll area. selectTab() and refresh() both lead to
 * redraw(), which builds the whole view again from selected_ and building_, so these two members
 * decide what is on screen. The constructor creates the label, the scroll area and the buttons
 * first and calls redraw() last. A refresh runs through the account synchronisation and swaps
 * building_ only when a record with the same id comes back.
 */
#include "ui/management/BuildingManagerPage.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "core/services/session/AuthFlows.h"
#include "ui/building/BuildingScreens.h"
#include "ui/management/FloorPage.h"
#include "ui/management/ItemPage.h"
#include "ui/management/RegionPage.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/pictures/LineIcon.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVariantAnimation>

namespace halvoro::management {
namespace {

constexpr int kTurnMs = 1500;
constexpr int kRefreshSide = 30;

struct TabInfo {
    const char* label;
    ToolIcons icon;
};
// The order must match the Tab enum, because redraw() uses selected_ both as an index here and in
// its switch. The loops up to 3 and the clamp to 2 have to change together with this table.
constexpr TabInfo kTabs[] = {
    {"طبقه", ToolIcons::homeWork},
    {"ناحیه", ToolIcons::form},
    {"آیتم", ToolIcons::bulbFilled},
};

} // namespace

BuildingManagerPage::BuildingManagerPage(std::shared_ptr<Building> building,
                                         const ManagementParts& parts, QWidget* parent)
    : QWidget(parent), building_(std::move(building)), parts_(parts), title_(new QLabel),
      turn_(new QVariantAnimation(this)), scroll_(new QScrollArea) {
    const ThemeColors& colors = parts.screens.colors;
    setLayoutDirection(kDirection);
    setObjectName(QStringLiteral("managerPage"));
    // A QWidget subclass does not paint a style sheet background without this attribute. The
    // selector by object name keeps the colour from spreading to the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#managerPage { background: %1; }")
                      .arg(cssColor(colors.buildingBackground)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* appBar = new QWidget;
    appBar->setObjectName(QStringLiteral("managerAppBar"));
    appBar->setAttribute(Qt::WA_StyledBackground);
    appBar->setStyleSheet(
        QStringLiteral("#managerAppBar { background: %1; }").arg(cssColor(colors.appBarColor)));
    appBar->setFixedHeight(56);
    auto* bar = new QHBoxLayout(appBar);
    bar->setContentsMargins(6, 4, 6, 4);
    // The local variable hides the member function of the same name, so the lambda has to reach it
    // through this.
    auto* back =
        new LineIconButton(LineGlyph::back, colors.textColor, 26, [this] { this->back(); });
    back_ = back;
    bar->addWidget(back);
    QFont font = title_->font();
    font.setPixelSize(18);
    title_->setFont(font);
    title_->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(colors.textColor)));
    bar->addWidget(title_, 1);
    refresh_ = new LineIconButton(LineGlyph::refresh, colors.textColor, kRefreshSide,
                                  [this] { refresh(); });
    bar->addWidget(refresh_);
    turn_->setStartValue(0.0);
    turn_->setEndValue(1.0);
    turn_->setDuration(kTurnMs);
    // The animation drives the icon by itself. It ends after one run whether or not the
    // synchronisation has answered by then.
    connect(turn_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { refresh_->icon().setTurns(value.toDouble()); });
    column->addWidget(appBar);

    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget#managerBody"
                                          " { background: transparent; }"));
    // The style sheet above covers the area and its holder; the viewport between them would
    // otherwise fill itself with the palette colour and hide the page background.
    scroll_->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll_, 1);

    auto* navigation = new QWidget;
    navigation->setObjectName(QStringLiteral("managerTabs"));
    navigation->setAttribute(Qt::WA_StyledBackground);
    navigation->setStyleSheet(
        QStringLiteral("#managerTabs { background: %1; }").arg(cssColor(colors.appBarColor)));
    auto* row = new QHBoxLayout(navigation);
    row->setContentsMargins(4, 2, 4, 2);
    for (int tab = 0; tab < 3; ++tab) {
        auto* button = new QToolButton;
        button->setText(QString::fromUtf8(kTabs[tab].label));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setCheckable(true);
        button->setIconSize(QSize(26, 26));
        button->setCursor(Qt::PointingHandCursor);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // The index is captured by value, so each button keeps its own tab after the loop has
        // moved on.
        connect(button, &QToolButton::clicked, this, [this, tab] { selectTab(tab); });
        row->addWidget(button);
        tabs_.push_back(button);
    }
    column->addWidget(navigation);
    // Has to stay last: redraw() writes to the title, indexes three entries of tabs_ and fills
    // scroll_.
    redraw();
}

bool BuildingManagerPage::refreshTurning() const {
    return turn_->state() == QAbstractAnimation::Running;
}

// An index outside the range goes to the nearest tab: 5 selects the items, -1 the floors.
// Selecting the current tab again still builds its view anew.
void BuildingManagerPage::selectTab(int tab) {
    selected_ = std::clamp(tab, 0, 2);
    redraw();
}

void BuildingManagerPage::redraw() {
    const ThemeColors& colors = parts_.screens.colors;
    title_->setText(QStringLiteral("ویرایش ") + QString::fromUtf8(kTabs[selected_].label) +
                    QStringLiteral(" ها"));
    for (int tab = 0; tab < 3; ++tab) {
        const bool chosen = tab == selected_;
        // The chosen tab in the accent, the others in readable secondary text.
        const QColor ink = chosen ? colors.accent : colors.secondaryText;
        // A click toggles a checkable button by itself, so pressing the chosen tab would uncheck
        // it. Setting the state of every button here puts that right.
        tabs_[std::size_t(tab)]->setChecked(chosen);
        tabs_[std::size_t(tab)]->setIcon(toolIcon(kTabs[tab].icon, ink, 26));
        tabs_[std::size_t(tab)]->setStyleSheet(
            QStringLiteral("QToolButton { color: %1; border: none; background: transparent; }")
                .arg(cssColor(ink)));
    }
    // The tab views are made anew for the building the page shows now.
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("managerBody"));
    auto* inset = new QVBoxLayout(holder);
    inset->setContentsMargins(10, 10, 10, 10);
    switch (selected_) {
    case Regions: {
        auto* regions = new RegionPage(building_, parts_);
        // The region view can ask for a fetch of the account, which ends in redraw() and so
        // replaces that same view.
        connect(regions, &RegionPage::refreshWanted, this, &BuildingManagerPage::refresh);
        view_ = regions;
        break;
    }
    case Items:
        view_ = new ItemPage(building_, parts_);
        break;
    // Floors lands here, so view_ is set on each path before it goes into the layout.
    default:
        view_ = new FloorPage(building_, parts_);
        break;
    }
    inset->addWidget(view_);
    // Takes up the spare height, so a short view stays at the top.
    inset->addStretch(1);
    // setWidget() would delete the previous holder at once. Taking it out first and deleting it
    // later lets a signal handler of the old view finish when it was what led here.
    if (QWidget* old = scroll_->takeWidget()) old->deleteLater();
    scroll_->setWidget(holder);
}

void BuildingManagerPage::refresh() {
    // start() does nothing on a running animation, so it is stopped first and a second press turns
    // the icon from 0.0 again.
    turn_->stop();
    turn_->start();
    // The page may be gone when the answer arrives. The callback tests this pointer before it
    // touches anything else, and with no user signed in it leaves the page as it was.
    const QPointer<BuildingManagerPage> self(this);
    const Auth& auth = parts_.screens.auth;
    parts_.screens.authFlows.synchronize([self, &auth] {
        if (!self || !auth.user) return;
        // A building the account no longer has leaves the page on the record it holds.
        if (const auto fresh = auth.user->findBuilding(self->building_->id)) {
            self->building_ = fresh;
            // selected_ is untouched, so the same tab comes back, now built on the fresh record.
            self->redraw();
        }
    });
}

void BuildingManagerPage::back() {
    // Set before the route changes, so the building screen finds this id when it opens. Without a
    // replaceAll handler only the id is stored.
    parts_.screens.auth.selectedBuildingId = building_->id;
    if (parts_.screens.replaceAll) parts_.screens.replaceAll("/building");
}

} // namespace halvoro::management
