#pragma once

#include "core/support/l10n/Language.h"
#include "ui/items/common/FollowsItems.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace halvoro {

class CircularProgress;
class Clock;
class ClockTimer;
class Snackbar;
class TouchPanel;
class TouchPanelAccessService;
struct ThemeColors;
enum class TouchPanelScenarioAccess;

// What the access page reaches: colours, language, messages, the clock of its refresh, the save
// on the server and the way back.
struct TouchPanelPageParts {
    const ThemeColors& theme;
    const Language& language;
    const Snackbar& snackbar;
    Clock& clock;
    TouchPanelAccessService& access;
    // Leaves the page: the back arrow, and a save the server took.
    std::function<void()> close;
};

// The row over the regions, favourites and scenarios lists: select all and clear all at its
// start, "cancel changes" while there are some, and at its end the tab's action, which shows a
// progress circle while it runs and a green check while the panel has just reported back.
class TouchPanelStatusBar : public QWidget {
    Q_OBJECT
public:
    struct State {
        QString actionText;
        bool actionEnabled = false;
        bool showCancel = false;
        bool saving = false;
        bool synced = false;
    };

    TouchPanelStatusBar(const ThemeColors& theme, std::function<void()> selectAll,
                        std::function<void()> clearAll, std::function<void()> cancel,
                        std::function<void()> action, QWidget* parent = nullptr);

    void present(const State& state);

    QAbstractButton* selectAllButton() const;
    QAbstractButton* clearAllButton() const;
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* actionButton() const { return action_; }
    bool showsProgress() const;
    bool showsCheck() const { return showsCheck_; }

private:
    const ThemeColors& theme_;
    QAbstractButton* selectAll_;
    QAbstractButton* clearAll_;
    QPushButton* cancel_;
    QPushButton* action_;
    CircularProgress* progress_;
    bool showsCheck_ = false;
};

// The screen on which a building's administrator sets what a wall panel offers. An Android
// panel: its access (scenarios, settings, security) and regions, saved on the server, which the
// panel then loads. A Combo panel: its regions, favourite items and scenes, sent to the panel
// board. The texts are Persian in every language (the option cards aside), right to left.
class TouchPanelPage : public FollowsItems<QWidget> {
    Q_OBJECT
public:
    enum class Tab { Access, Regions, Favorites, Scenarios };
    static constexpr std::int64_t refreshPeriodMs = 5000;

    TouchPanelPage(std::shared_ptr<TouchPanel> panel, TouchPanelPageParts parts,
                   QWidget* parent = nullptr);
    ~TouchPanelPage() override;

    const std::shared_ptr<TouchPanel>& panel() const { return panel_; }
    const std::vector<Tab>& tabs() const { return tabs_; }
    Tab currentTab() const { return tabs_.at(std::size_t(current_)); }
    QAbstractButton* tabButton(Tab tab) const;
    QAbstractButton* backButton() const { return back_; }
    QLabel* title() const { return title_; }
    // The Wi-Fi or warning mark of an Android panel; null for a Combo panel.
    QLabel* linkMark() const { return linkMark_; }
    bool changed() const { return changed_; }
    bool saving() const { return saving_; }
    const std::vector<std::int64_t>& selectedRegions() const { return selectedRegions_; }
    bool refreshing() const;

    TouchPanelStatusBar* statusBar(Tab tab) const;
    QAbstractButton* accessButton(TouchPanelScenarioAccess access) const;
    QAbstractButton* settingsCard() const { return settingsCard_; }
    // Null in a building without an alarm panel.
    QAbstractButton* securityCard() const { return securityCard_; }
    // The check rows of the tab's list, in list order.
    std::vector<QCheckBox*> rows(Tab tab) const;

    // As a tab button does: leaving the regions tab with unsaved regions goes back to it.
    void selectTab(Tab tab);

private:
    struct TabView;

    void buildAppBar(QVBoxLayout* column);
    // A tab of its status bar over a list 400 high, whose rows `fill` adds.
    QWidget* makeListTab(Tab tab, const std::function<void(QVBoxLayout*)>& fill);
    // A check row of `view`, ticked while `ticked` holds.
    QCheckBox* addRow(TabView& view, QVBoxLayout* rows, const std::string& label,
                      std::function<bool()> ticked);
    QWidget* makeAccessTab();
    QWidget* makeRegionsTab();
    QWidget* makeFavoritesTab();
    QWidget* makeScenariosTab();
    // The favourites of the regions chosen now: made anew when the tab shows.
    void fillFavorites();
    TouchPanelStatusBar* makeStatusBar(Tab tab);
    void redraw() override;
    void itemChanged() override;
    void save();
    void sendToPanel();

    std::shared_ptr<TouchPanel> panel_;
    TouchPanelPageParts parts_;
    std::vector<Tab> tabs_;
    int current_ = 0;
    std::vector<std::int64_t> selectedRegions_;
    bool changed_ = false;
    bool saving_ = false;

    QAbstractButton* back_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* linkMark_ = nullptr;
    std::vector<QAbstractButton*> tabButtons_;
    QStackedWidget* stack_ = nullptr;
    std::vector<std::unique_ptr<TabView>> views_;
    std::vector<QAbstractButton*> accessButtons_;
    QAbstractButton* settingsCard_ = nullptr;
    QAbstractButton* securityCard_ = nullptr;
    QCheckBox* settingsCheck_ = nullptr;
    QCheckBox* securityCheck_ = nullptr;
    QVBoxLayout* favoriteSections_ = nullptr;
    std::unique_ptr<ClockTimer> refresh_;
};

} // namespace halvoro
