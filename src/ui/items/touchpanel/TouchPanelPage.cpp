/*
 * Shows the page that sets what a touch panel may reach: scenario access, settings, security and
 * regions on an Android panel, regions, favorites and scenarios on other kinds. Region ticks are
 * staged in selectedRegions_, with changed_ set, and save() hands them to the access service; the
 * other edits go straight into the panel object, and sendToPanel() has it send its combo
 * configuration. Click handlers change the data first and then call redraw(), which sets tabs,
 * ticks and status bars from it. Both ways of sending share saving_, cleared by the save callback
 * or by itemChanged().
 */
#include "ui/items/touchpanel/TouchPanelPage.h"

#include "core/model/building/Building.h"
#include "core/model/items/touchpanel/TouchPanel.h"
#include "core/model/layout/Region.h"
#include "core/model/scenario/Scenario.h"
#include "core/services/session/TouchPanelAccessService.h"
#include "core/support/ClockTimer.h"
#include "core/support/Snackbar.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/IconTextButton.h"
#include "ui/toolkit/controls/RoundedPanel.h"
#include "ui/toolkit/pictures/ImageAssets.h"
#include "ui/toolkit/pictures/LineIcon.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>

namespace halvoro {
namespace {

const QColor kGreen(0x4C, 0xAF, 0x50);
const QColor kTouchPanelPageAmber(0xFF, 0xB3, 0x00);
const QColor kCardGrey(0x42, 0x42, 0x42);
constexpr int kPanelCardRadius = 10;
constexpr int kListHeight = 400;
constexpr int kTouchPanelPageIconSide = 26;

// The literals are taken as UTF-8 bytes, so this file must stay saved in that encoding.
QString persianText(const char* persian) {
    return QString::fromUtf8(persian);
}

const char* tabTitle(TouchPanelPage::Tab tab) {
    switch (tab) {
    case TouchPanelPage::Tab::Access:
        return "دسترسی ";
    case TouchPanelPage::Tab::Regions:
        return "ناحیه ها";
    case TouchPanelPage::Tab::Favorites:
        return "مورد علاقه";
    case TouchPanelPage::Tab::Scenarios:
        break;
    }
    // The scenarios case leaves the switch to end here, so the function returns a title for
    // whatever value it is given.
    return "سناریوها";
}

template <typename T> bool contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Adds `value` when missing, removes it when there.
void toggle(std::vector<std::int64_t>& list, std::int64_t value) {
    // Removes the first match only, which is enough as long as the list holds a value once.
    const auto found = std::find(list.begin(), list.end(), value);
    if (found == list.end()) {
        list.push_back(value);
    } else {
        list.erase(found);
    }
}

// A box drawn hollow, filled when ticked: the toolkit's own box hardly shows on the dark cards.
QString checkStyle(const ThemeColors& theme) {
    // %1 colours the ring of an empty box; %2 is used twice, for the fill and the ring of a ticked
    // one.
    return QStringLiteral("QCheckBox::indicator { width: 16px; height: 16px; border-radius: 4px;"
                          " border: 2px solid %1; background: transparent; }"
                          "QCheckBox::indicator:checked { background: %2; border-color: %2; }")
        .arg(cssColor(theme.textColor), cssColor(kIndigo));
}

// A check box whose whole row takes the tap, not only its box and text.
class RowCheckBox final : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
};

QCheckBox* checkRow(const QString& label, const ThemeColors& theme) {
    auto* row = new RowCheckBox(label);
    row->setCursor(Qt::PointingHandCursor);
    row->setMinimumHeight(40);
    row->setStyleSheet(checkStyle(theme) +
                       QStringLiteral("QCheckBox { color: %1; font-size: 15px; padding: 0 8px; }")
                           .arg(cssColor(theme.textColor)));
    return row;
}

QToolButton* panelIconButton(ToolIcons icon, const QColor& colour, std::function<void()> action) {
    auto* button = new QToolButton;
    button->setIcon(toolIcon(icon, colour, kTouchPanelPageIconSide));
    button->setIconSize(QSize(kTouchPanelPageIconSide, kTouchPanelPageIconSide));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    // The button is also the context of the connection, so the action is dropped with it. It is
    // made without a parent; the layout it is added to sees to that.
    QObject::connect(button, &QToolButton::clicked, button, std::move(action));
    return button;
}

} // namespace

// One tab's view: its status bar and its check rows, each with what ticks it.
struct TouchPanelPage::TabView {
    Tab tab;
    // Stays null for the access tab, which has no status bar; code that walks the views must test
    // it.
    TouchPanelStatusBar* bar = nullptr;
    // The function is asked again at each redraw, so a row shows what the data says and not what
    // the last click left in the box.
    std::vector<std::pair<QCheckBox*, std::function<bool()>>> rows;
};

// The buttons are made without a parent and get one when they join the layout of the frame. The
// four callbacks carry all the behaviour; the bar itself knows nothing of regions or favorites.
TouchPanelStatusBar::TouchPanelStatusBar(const ThemeColors& theme, std::function<void()> selectAll,
                                         std::function<void()> clearAll,
                                         std::function<void()> cancel, std::function<void()> action,
                                         QWidget* parent)
    : QWidget(parent), theme_(theme),
      selectAll_(panelIconButton(ToolIcons::selectAll, theme.textColor, std::move(selectAll))),
      clearAll_(panelIconButton(ToolIcons::deselect, theme.textColor, std::move(clearAll))),
      cancel_(new QPushButton(persianText("لغو تغییرات"))), action_(new QPushButton),
      progress_(new CircularProgress(20, theme.textColor)) {
    auto* frame = roundedPanel(theme.flowMenuColor, kPanelCardRadius);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(8, 6, 8, 6);
    row->addWidget(selectAll_);
    row->addWidget(clearAll_);
    cancel_->setIcon(toolIcon(ToolIcons::close, theme.textColor, 18));
    cancel_->setCursor(Qt::PointingHandCursor);
    theme.simpleButtonStyle.applyTo(*cancel_);
    connect(cancel_, &QPushButton::clicked, this, std::move(cancel));
    row->addWidget(cancel_);
    row->addStretch(1);
    action_->setMinimumSize(130, 38);
    action_->setCursor(Qt::PointingHandCursor);
    action_->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                       " border-radius: 10px; padding: 6px 14px; font-size: 14px; }"
                       "QPushButton:disabled { background: %2; color: %3; }")
            .arg(cssColor(kIndigo), cssColor(theme.flowMenuColor.lighter(140)),
                 cssColor(theme.textColor36)));
    connect(action_, &QPushButton::clicked, this, std::move(action));
    // The progress ring lies inside the action button. present() blanks the button's text while
    // the ring shows, so the two do not overlap.
    auto* inAction = new QHBoxLayout(action_);
    inAction->setContentsMargins(0, 0, 0, 0);
    inAction->addWidget(progress_, 0, Qt::AlignCenter);
    row->addWidget(action_);
}

QAbstractButton* TouchPanelStatusBar::selectAllButton() const {
    return selectAll_;
}

QAbstractButton* TouchPanelStatusBar::clearAllButton() const {
    return clearAll_;
}

bool TouchPanelStatusBar::showsProgress() const {
    // Asks whether the ring itself was hidden. isVisible() would also be false whenever the page
    // or its tab is not on screen.
    return !progress_->isHidden();
}

// Saving wins over synced: with both set the button shows the ring and no check mark. With only
// synced set it shows the check mark, and with neither the text. Whether the button can be pressed
// is a separate matter, taken from actionEnabled as it comes.
void TouchPanelStatusBar::present(const State& state) {
    cancel_->setVisible(state.showCancel);
    progress_->setVisible(state.saving);
    showsCheck_ = !state.saving && state.synced;
    action_->setText(state.saving || showsCheck_ ? QString() : state.actionText);
    action_->setIcon(showsCheck_ ? toolIcon(ToolIcons::done, kGreen, kTouchPanelPageIconSide)
                                 : QIcon());
    action_->setIconSize(QSize(kTouchPanelPageIconSide, kTouchPanelPageIconSide));
    action_->setEnabled(state.actionEnabled);
}

// The order of the steps counts: the configuration must exist before the regions are copied from
// it, tabs_ must be set before the app bar makes its buttons, and the widgets must be there before
// the first redraw().
TouchPanelPage::TouchPanelPage(std::shared_ptr<TouchPanel> panel, TouchPanelPageParts parts,
                               QWidget* parent)
    : FollowsItems(parent), panel_(std::move(panel)), parts_(std::move(parts)) {
    const bool android = panel_->kind == TouchPanelType::Android;
    // What the page edits in place: a panel without a configuration starts from the defaults.
    if (!panel_->config) panel_->config = TouchPanelConfig();
    // A copy, so ticks on the regions tab can be thrown away by cancel without touching the
    // configuration.
    selectedRegions_ = panel_->config->regions;
    // The place of a tab in this list is also its place among the tab buttons and in the stack,
    // and current_ is an index into all three. Regions is in both lists, which selectTab() relies
    // on.
    tabs_ = android ? std::vector<Tab>{Tab::Access, Tab::Regions}
                    : std::vector<Tab>{Tab::Regions, Tab::Favorites, Tab::Scenarios};

    const ThemeColors& colors = parts_.theme;
    setLayoutDirection(Qt::RightToLeft);
    setObjectName(QStringLiteral("touchPanelPage"));
    // A widget of a QWidget subclass does not paint a style sheet background without this
    // attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#touchPanelPage { background: %1; }")
                      .arg(cssColor(colors.buildingBackground)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildAppBar(column);

    stack_ = new QStackedWidget;
    for (Tab tab : tabs_) {
        // The entry goes in before its tab is built, because the builders find their own view as
        // views_.back().
        views_.push_back(std::make_unique<TabView>(TabView{tab, nullptr, {}}));
        QWidget* view = nullptr;
        switch (tab) {
        case Tab::Access:
            view = makeAccessTab();
            break;
        case Tab::Regions:
            view = makeRegionsTab();
            break;
        case Tab::Favorites:
            view = makeFavoritesTab();
            break;
        case Tab::Scenarios:
            view = makeScenariosTab();
            break;
        }
        stack_->addWidget(view);
    }
    column->addWidget(stack_, 1);

    // Following starts only after the tabs are built, since itemChanged() goes straight to
    // redraw() and that uses them.
    follow(*panel_);
    panel_->sendToken();
    if (android) {
        // Only an Android panel is asked again and again: each round sends a find request and
        // redraws, which also renews the mark for online or offline.
        refresh_ = std::make_unique<ClockTimer>(parts_.clock);
        refresh_->start(refreshPeriodMs, [this] {
            panel_->sendTPFind();
            redraw();
        });
    }
    // The builders leave ticks, titles of the action buttons and the chosen tab unset; this first
    // call fills them in.
    redraw();
}

// The refresh stops with the page.
TouchPanelPage::~TouchPanelPage() = default;

void TouchPanelPage::buildAppBar(QVBoxLayout* column) {
    const ThemeColors& colors = parts_.theme;
    auto* appBar = new QWidget;
    appBar->setObjectName(QStringLiteral("panelAppBar"));
    appBar->setAttribute(Qt::WA_StyledBackground);
    appBar->setStyleSheet(
        QStringLiteral("#panelAppBar { background: %1; }").arg(cssColor(colors.appBarColor)));
    appBar->setFixedHeight(56);
    auto* bar = new QHBoxLayout(appBar);
    bar->setContentsMargins(6, 4, 10, 4);
    back_ = new LineIconButton(LineGlyph::back, colors.textColor, kTouchPanelPageIconSide, [this] {
        // The callback may be empty, and then the arrow does nothing.
        if (parts_.close) parts_.close();
    });
    bar->addWidget(back_);
    title_ = new QLabel(persianText("دسترسی تاچ پنل"));
    QFont font = title_->font();
    font.setPixelSize(18);
    title_->setFont(font);
    title_->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(colors.textColor)));
    bar->addWidget(title_, 1);
    if (panel_->kind == TouchPanelType::Android) {
        // Made for an Android panel only, so redraw() tests the pointer before using it.
        linkMark_ = new QLabel;
        linkMark_->setFixedSize(kTouchPanelPageIconSide, kTouchPanelPageIconSide);
        bar->addWidget(linkMark_);
    }
    column->addWidget(appBar);

    auto* tabsRow = new QWidget;
    tabsRow->setObjectName(QStringLiteral("panelTabs"));
    tabsRow->setAttribute(Qt::WA_StyledBackground);
    tabsRow->setStyleSheet(
        QStringLiteral("#panelTabs { background: %1; }").arg(cssColor(colors.appBarColor)));
    auto* row = new QHBoxLayout(tabsRow);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(0);
    for (Tab tab : tabs_) {
        auto* button = new QToolButton;
        button->setText(persianText(tabTitle(tab)));
        // A click on a checkable button flips it, so a tap on the open tab would switch its mark
        // off. selectTab() ends in redraw(), which sets the mark on each button again.
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(44);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        connect(button, &QToolButton::clicked, this, [this, tab] { selectTab(tab); });
        row->addWidget(button);
        tabButtons_.push_back(button);
    }
    column->addWidget(tabsRow);
}

// Makes the bar with handlers that depend on the tab. On the regions tab they change the staged
// copy and set changed_; on the other two they write into the panel's own lists at once.
TouchPanelStatusBar* TouchPanelPage::makeStatusBar(Tab tab) {
    const bool regions = tab == Tab::Regions;
    auto selectAll = [this, tab] {
        // Looked up at the time of the click, not when the bar is made; without a building the
        // lists stay as they are.
        const Building* building = panel_->getBuilding();
        if (!building) return;
        if (tab == Tab::Regions) {
            changed_ = true;
            // Starts from an empty list, so a region ticked before does not end up in it twice.
            selectedRegions_.clear();
            for (const auto& region : building->regions)
                if (region) selectedRegions_.push_back(region->id);
        } else if (tab == Tab::Favorites) {
            panel_->favorites.clear();
            // Takes only items of the ticked regions, the same rule by which fillFavorites() lists
            // them. With regions 1 and 3 ticked, an item of region 2 is left out.
            for (const auto& item : building->items())
                if (item && contains(selectedRegions_, item->regionId))
                    panel_->favorites.push_back(item->id);
        } else {
            panel_->scenes.clear();
            // A scene is kept as a pair of id and name, unlike favorites and regions, which are
            // bare ids.
            for (const auto& scene : building->scenarios)
                if (scene) panel_->scenes.emplace_back(scene->id, scene->name);
        }
        redraw();
    };
    auto clearAll = [this, tab] {
        if (tab == Tab::Regions) {
            changed_ = true;
            selectedRegions_.clear();
        } else if (tab == Tab::Favorites) {
            panel_->favorites.clear();
        } else {
            panel_->scenes.clear();
        }
        redraw();
    };
    auto cancel = [this] {
        // Only the region choice is staged, so going back means copying it afresh from the
        // configuration and clearing the mark.
        changed_ = false;
        selectedRegions_ = panel_->config->regions;
        redraw();
    };
    // The regions tab saves through the access service; the other tabs with a bar send to the
    // panel.
    auto action = [this, regions] { regions ? save() : sendToPanel(); };
    return new TouchPanelStatusBar(parts_.theme, selectAll, clearAll, cancel, action);
}

// Builds the tab of an Android panel with the scenario access buttons and the option cards. Its
// handlers write straight into the configuration, and it has no status bar of its own.
QWidget* TouchPanelPage::makeAccessTab() {
    const ThemeColors& colors = parts_.theme;
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(16);

    QWidget* scenarioCard = roundedPanel(colors.flowMenuColor, kPanelCardRadius);
    auto* inCard = new QVBoxLayout(scenarioCard);
    inCard->setContentsMargins(12, 10, 12, 12);
    auto* label = new QLabel(persianText("دسترسی سناریوها"));
    label->setStyleSheet(
        QStringLiteral("color: %1; font-size: 15px;").arg(cssColor(colors.textColor)));
    inCard->addWidget(label);
    auto* toggles = new QHBoxLayout;
    toggles->setSpacing(0);
    // The order must match the numbers of the enum: redraw() compares a button's index with
    // int(config.scenario), and accessButton() uses the value as an index.
    for (TouchPanelScenarioAccess access :
         {TouchPanelScenarioAccess::Enable, TouchPanelScenarioAccess::Disable,
          TouchPanelScenarioAccess::ReadOnly}) {
        auto* button =
            new IconTextButton(QString::fromStdString(touchPanelScenarioAccessTitle(access)));
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(36);
        // Writes the choice and lets redraw() clear the other buttons, since they are not in an
        // exclusive group.
        connect(button, &QPushButton::clicked, this, [this, access] {
            panel_->config->scenario = access;
            redraw();
        });
        toggles->addWidget(button);
        accessButtons_.push_back(button);
    }
    inCard->addLayout(toggles);
    column->addWidget(scenarioCard);

    auto* cards = new QHBoxLayout;
    cards->setSpacing(10);
    cards->addStretch(1);
    // Makes one card and puts its check box into the member passed as `check`. The lambda takes
    // its surroundings by reference, as it runs only while the tab is built; the click handler
    // inside outlives that and so copies `security`.
    const auto optionCard = [&](ImagesList picture, const char* persian, const char* english,
                                const char* arabic, QCheckBox*& check, bool security) {
        auto* button = new QPushButton;
        button->setFixedSize(100, 120);
        button->setCursor(Qt::PointingHandCursor);
        colors.simpleButtonStyle.applyTo(*button);
        auto* inside = new QVBoxLayout(button);
        inside->setContentsMargins(6, 8, 6, 6);
        inside->setSpacing(2);
        inside->addWidget(new AssetImage(picture, QSize(40, 40)), 0, Qt::AlignCenter);
        check = new QCheckBox;
        check->setStyleSheet(checkStyle(colors));
        // The box only shows the state. Letting the mouse through makes a tap on it a tap on the
        // card, so the box cannot flip by itself.
        check->setAttribute(Qt::WA_TransparentForMouseEvents);
        inside->addWidget(check, 0, Qt::AlignCenter);
        auto* name = new QLabel(textIn(parts_.language, persian, english, arabic));
        name->setAlignment(Qt::AlignCenter);
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        inside->addWidget(name);
        connect(button, &QPushButton::clicked, this, [this, security] {
            // The two arguments are opposites: the settings card passes false and true, the
            // security card true and false. The boxes are then set from the configuration by
            // redraw().
            panel_->config->changeAccess(security, !security);
            redraw();
        });
        cards->addWidget(button);
        return button;
    };
    settingsCard_ =
        optionCard(ImagesList::Settings, "تنظیمات", "Settings", "إعدادات", settingsCheck_, false);
    const Building* building = panel_->getBuilding();
    // Without a building, or with one that has no securities, there is no security card, and
    // redraw() skips its check box.
    if (building && !building->getSecurities().empty())
        securityCard_ =
            optionCard(ImagesList::RedShield, "امنیتی", "Security", "حماية", securityCheck_, true);
    cards->addStretch(1);
    column->addLayout(cards);
    column->addStretch(1);
    return view;
}

// Builds the frame shared by the list tabs: the status bar above a scrolling list of fixed height.
// `fill` is called once, during the build, and puts the rows in before the closing stretch.
QWidget* TouchPanelPage::makeListTab(Tab tab, const std::function<void(QVBoxLayout*)>& fill) {
    // The view just added by the constructor, so this may be called only while that tab is being
    // built.
    TabView& view = *views_.back();
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(12, 12, 12, 12);
    view.bar = makeStatusBar(tab);
    column->addWidget(view.bar);
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    fill(rows);
    // Takes up the spare height, so that a short list stays at the top instead of spreading out.
    rows->addStretch(1);
    QScrollArea* scroll = clearScrollArea(list);
    scroll->setFixedHeight(kListHeight);
    column->addWidget(scroll);
    column->addStretch(1);
    return page;
}

// Adds a row together with the question that decides its tick. The tick itself is not set here, so
// a redraw() must follow.
QCheckBox* TouchPanelPage::addRow(TabView& view, QVBoxLayout* rows, const std::string& label,
                                  std::function<bool()> ticked) {
    QCheckBox* row = checkRow(QString::fromStdString(label), parts_.theme);
    view.rows.emplace_back(row, std::move(ticked));
    rows->addWidget(row);
    return row;
}

QWidget* TouchPanelPage::makeRegionsTab() {
    TabView& view = *views_.back();
    return makeListTab(Tab::Regions, [this, &view](QVBoxLayout* rows) {
        const Building* building = panel_->getBuilding();
        // Without a building the tab keeps its status bar above an empty list.
        if (!building) return;
        for (const auto& region : building->regions) {
            if (!region) continue;
            // The handlers keep the id and not the region, so they do not depend on the region
            // object living on.
            const std::int64_t id = region->id;
            QCheckBox* row = addRow(view, rows, region->name,
                                    [this, id] { return contains(selectedRegions_, id); });
            // Uses clicked and not toggled: redraw() sets the ticks with setChecked(), which emits
            // toggled but not clicked, so a redraw cannot set off the handler again.
            connect(row, &QCheckBox::clicked, this, [this, id] {
                // Works on the list and ignores the tick the box gave itself; redraw() then sets
                // the box to match.
                toggle(selectedRegions_, id);
                changed_ = true;
                redraw();
            });
        }
    });
}

QWidget* TouchPanelPage::makeFavoritesTab() {
    // Here the fill step only remembers the layout. The sections come from fillFavorites(), which
    // can then be run again whenever the tab is opened.
    QWidget* page = makeListTab(Tab::Favorites, [this](QVBoxLayout* rows) {
        rows->setSpacing(8);
        favoriteSections_ = rows;
    });
    fillFavorites();
    return page;
}

// Throws away the sections and builds them anew from the ticked regions. It runs once during the
// build and again from selectTab(); new rows are unticked until the next redraw().
void TouchPanelPage::fillFavorites() {
    // Searched by tab, because views_.back() is the scenarios view once the constructor has
    // finished. An Android panel has no such view, and the function ends early.
    TabView* view = nullptr;
    for (const auto& each : views_)
        if (each->tab == Tab::Favorites) view = each.get();
    if (!view || !favoriteSections_) return;
    // The row pointers must go before their check boxes do, or the next redraw() would call
    // deleted widgets.
    view->rows.clear();
    // takeAt() hands over the layout item, which must be deleted here, while its widget goes later
    // through the event loop and takes header and rows with it. The old stretch has no widget and
    // is removed as well.
    while (QLayoutItem* old = favoriteSections_->takeAt(0)) {
        if (QWidget* widget = old->widget()) widget->deleteLater();
        delete old;
    }
    const Building* building = panel_->getBuilding();
    if (!building) return;
    for (const auto& region : building->regions) {
        // Reads the staged choice, so a region that is not ticked gets no section, though
        // favorites already chosen in it stay in the panel's list.
        if (!region || !contains(selectedRegions_, region->id)) continue;
        std::vector<std::shared_ptr<Item>> items;
        for (const auto& item : building->items())
            if (item && item->regionId == region->id) items.push_back(item);
        // A ticked region without items would give a header with nothing under it, so it is left
        // out.
        if (items.empty()) continue;
        QWidget* section = roundedPanel(kCardGrey, kPanelCardRadius);
        auto* inSection = new QVBoxLayout(section);
        inSection->setContentsMargins(8, 4, 8, 8);
        auto* header = new QToolButton;
        header->setText(QString::fromStdString(region->name));
        header->setCheckable(true);
        // Sections start open. This is set before the toggled handler is connected, so it does not
        // run for it.
        header->setChecked(true);
        header->setAutoRaise(true);
        header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        header->setArrowType(Qt::DownArrow);
        header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        header->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-size: 15px;"
                                             " font-weight: bold; border: none;"
                                             " background: transparent; padding: 6px 0; }")
                                  .arg(cssColor(parts_.theme.textColor)));
        inSection->addWidget(header);
        auto* body = new QWidget;
        auto* bodyRows = new QVBoxLayout(body);
        bodyRows->setContentsMargins(0, 0, 0, 0);
        bodyRows->setSpacing(0);
        for (const auto& item : items) {
            const std::int64_t id = item->id;
            QCheckBox* row = addRow(*view, bodyRows, item->name(),
                                    [this, id] { return contains(panel_->favorites, id); });
            // Removes every copy of the id first and then adds one if ticked, so the id is listed
            // at most once. With 4, 7, 4 in the list, a tick on 4 gives 7, 4, and clearing it
            // gives 7.
            connect(row, &QCheckBox::clicked, this, [this, id](bool ticked) {
                auto& favorites = panel_->favorites;
                favorites.erase(std::remove(favorites.begin(), favorites.end(), id),
                                favorites.end());
                if (ticked) favorites.push_back(id);
                redraw();
            });
        }
        inSection->addWidget(body);
        // Folding only hides the rows; they stay registered and keep being ticked by redraw(). The
        // closed arrow points left because the page runs from right to left.
        connect(header, &QToolButton::toggled, body, [body, header](bool open) {
            body->setVisible(open);
            header->setArrowType(open ? Qt::DownArrow : Qt::LeftArrow);
        });
        favoriteSections_->addWidget(section);
    }
    // Put back here because the loop at the top took the earlier one out with the sections.
    favoriteSections_->addStretch(1);
}

QWidget* TouchPanelPage::makeScenariosTab() {
    TabView& view = *views_.back();
    return makeListTab(Tab::Scenarios, [this, &view](QVBoxLayout* rows) {
        const Building* building = panel_->getBuilding();
        if (!building) return;
        for (const auto& scene : building->scenarios) {
            if (!scene) continue;
            const std::string id = scene->id;
            const std::string name = scene->name;
            // Scenes are matched by id alone, so one whose stored name differs from the building's
            // still counts as ticked. Both the row and its click handler get a copy of this test.
            const auto listed = [this, id] {
                return std::any_of(panel_->scenes.begin(), panel_->scenes.end(),
                                   [&id](const auto& pair) { return pair.first == id; });
            };
            QCheckBox* row = addRow(view, rows, name, listed);
            connect(row, &QCheckBox::clicked, this, [this, id, name, listed] {
                auto& scenes = panel_->scenes;
                // Asks the panel's list, not the box. A listed scene loses all pairs with its id,
                // and another is added with the name it had when the tab was built.
                if (listed()) {
                    scenes.erase(
                        std::remove_if(scenes.begin(), scenes.end(),
                                       [&id](const auto& pair) { return pair.first == id; }),
                        scenes.end());
                } else {
                    scenes.emplace_back(id, name);
                }
                redraw();
            });
        }
    });
}

// Opens a tab by its place in tabs_; a tab this kind of panel does not have is ignored.
void TouchPanelPage::selectTab(Tab tab) {
    const auto found = std::find(tabs_.begin(), tabs_.end(), tab);
    if (found == tabs_.end()) return;
    current_ = int(found - tabs_.begin());
    // Unsaved regions hold the user on the regions tab, since the favorites on offer follow from
    // the region choice. With tabs Regions, Favorites, Scenarios, a tap on Scenarios sets current_
    // to 2, shows the message and puts it back to 0.
    if (changed_ && tab != Tab::Regions) {
        parts_.snackbar.displaySnackbar("", "لطفا ابتدا ناحیه ها را ذخیره کنید");
        current_ = int(std::find(tabs_.begin(), tabs_.end(), Tab::Regions) - tabs_.begin());
    }
    // Asks for the tab really opened, after a possible turn back. The sections are rebuilt before
    // redraw(), which ticks the new rows.
    if (currentTab() == Tab::Favorites) fillFavorites();
    redraw();
}

void TouchPanelPage::itemChanged() {
    // This is how waiting ends after sendToPanel(), which has no callback. Other changes leave
    // saving_ alone and only redraw.
    if (panel_->justSynced) saving_ = false;
    redraw();
}

// Brings the widgets in line with the data and changes none of the data itself, so it can be
// called after whatever change. The pointers tested here belong to parts that some panels do not
// have.
void TouchPanelPage::redraw() {
    const ThemeColors& colors = parts_.theme;
    stack_->setCurrentIndex(current_);
    for (std::size_t index = 0; index < tabButtons_.size(); ++index) {
        const bool chosen = int(index) == current_;
        tabButtons_[index]->setChecked(chosen);
        tabButtons_[index]->setStyleSheet(
            QStringLiteral("QToolButton { color: %1; border: none; font-size: 15px;"
                           " border-bottom: 3px solid %2; background: transparent; }")
                .arg(cssColor(chosen ? colors.textColor : colors.textColor36),
                     cssColor(chosen ? kIndigo : QColor(Qt::transparent))));
    }
    if (linkMark_) {
        linkMark_->setPixmap(
            panel_->online
                ? toolPixmap(ToolIcons::wifi, kGreen, kTouchPanelPageIconSide, 2)
                : toolPixmap(ToolIcons::warning, kTouchPanelPageAmber, kTouchPanelPageIconSide, 2));
        linkMark_->setToolTip(panel_->online ? QStringLiteral("online")
                                             : QStringLiteral("offline"));
    }
    // The constructor made sure there is a configuration, so it is read without a test.
    const TouchPanelConfig& config = *panel_->config;
    for (std::size_t index = 0; index < accessButtons_.size(); ++index) {
        // Holds only while the buttons are in the order of the enum's numbers, as the access tab
        // makes them.
        const bool chosen = int(config.scenario) == int(index);
        accessButtons_[index]->setChecked(chosen);
        accessButtons_[index]->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3;"
                           " padding: 6px 10px; }")
                .arg(cssColor(colors.textColor), cssColor(chosen ? kIndigo : colors.flowMenuColor),
                     cssColor(colors.textColor36)));
    }
    if (settingsCheck_) settingsCheck_->setChecked(config.settings);
    if (securityCheck_) securityCheck_->setChecked(config.security);
    for (const auto& view : views_) {
        // Asks each row's own test again, so select all, clear all and cancel need not touch the
        // boxes themselves.
        for (const auto& [row, ticked] : view->rows)
            row->setChecked(ticked());
        if (!view->bar) continue;
        const bool regions = view->tab == Tab::Regions;
        // The regions button works once something has changed and nothing is being saved. The
        // others need data received from the panel instead, so they can send without a change.
        // Cancel follows changed_ on all bars, and while saving_ is set the button is off and
        // shows the ring.
        view->bar->present(
            {.actionText = persianText(regions ? "ذخیره تغییرات" : "ارسال به دستگاه"),
             .actionEnabled = regions ? changed_ && !saving_ : panel_->dataReceived && !saving_,
             .showCancel = changed_,
             .saving = saving_,
             .synced = panel_->justSynced});
    }
}

void TouchPanelPage::save() {
    // Set before the service is called, so that an answer given at once, inside the call, is not
    // overwritten by it afterwards.
    saving_ = true;
    redraw();
    // The answer may come after the page is closed; the pointer is then null and the callback
    // leaves without touching anything.
    const QPointer<TouchPanelPage> self(this);
    const Snackbar& snackbar = parts_.snackbar;
    // A copy, because closing can destroy the page and its parts_ while the function is still
    // running.
    const std::function<void()> close = parts_.close;
    parts_.access.save(panel_, selectedRegions_, [self, &snackbar, close](bool saved) {
        if (!self) return;
        self->saving_ = false;
        // A failed save keeps changed_, so the ticks stay, cancel is still offered and the button
        // can be pressed again.
        if (!saved) return self->redraw();
        self->changed_ = false;
        snackbar.displaySnackbar("", "تغییرات با موفقیت ذخیره شد");
        // Comes last, as the page may be gone once it returns.
        if (close) close();
    });
}

void TouchPanelPage::sendToPanel() {
    // Stays set after this method ends, until itemChanged() finds the panel synced.
    saving_ = true;
    panel_->sendComboConfig();
    redraw();
}

bool TouchPanelPage::refreshing() const {
    // The timer exists for an Android panel only; for the others this is false.
    return refresh_ && refresh_->isActive();
}

// Gives null both for a tab this panel does not have and for the access tab, which has no bar.
TouchPanelStatusBar* TouchPanelPage::statusBar(Tab tab) const {
    for (const auto& view : views_)
        if (view->tab == tab) return view->bar;
    return nullptr;
}

QAbstractButton* TouchPanelPage::tabButton(Tab tab) const {
    const auto found = std::find(tabs_.begin(), tabs_.end(), tab);
    // A button has the same index as its tab, so the place found in one list serves for the other.
    return found == tabs_.end() ? nullptr : tabButtons_.at(std::size_t(found - tabs_.begin()));
}

QAbstractButton* TouchPanelPage::accessButton(TouchPanelScenarioAccess access) const {
    // The enum value is the index, so this works only on a page with the access tab, which makes
    // the buttons in that order.
    return accessButtons_.at(std::size_t(access));
}

// The boxes remain owned by the page. Those of the favorites tab are valid only until it is opened
// again, as that rebuilds its rows.
std::vector<QCheckBox*> TouchPanelPage::rows(Tab tab) const {
    std::vector<QCheckBox*> out;
    for (const auto& view : views_)
        if (view->tab == tab)
            for (const auto& [row, ticked] : view->rows)
                out.push_back(row);
    return out;
}

} // namespace halvoro
