#pragma once

#include "ui/items/common/FollowsItems.h"
#include "ui/music/library/MusicLibraryParts.h"
#include "ui/music/library/home/MusicServerView.h"
#include "ui/music/page/MusicPlayerPageController.h"
#include "ui/music/playbar/MusicPlayBarWidget.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAbstractButton;
class QBoxLayout;
class QHBoxLayout;
class QPushButton;
class QToolButton;

namespace halvoro {

class Building;
class MusicPlayer;
struct ThemeColors;

// What the music page takes of the window. The bodies of "My Storage" and "SD Card" and the
// uploading indicator are other screens' views; until they are given the page says that they
// are still to come.
struct MusicPageParts {
    MusicPlayerPageController::Parts controller;
    const ThemeColors& theme;
    // The now-playing opener of the play bar.
    MusicPlayBarParts playBar;
    // Opens the help page of a topic; none: no help.
    std::function<void(const std::string& tag)> showHelp{};
    // Leaves the page.
    std::function<void()> back{};
    // The body of the files of this computer, driven by the page's tabs.
    std::function<QWidget*(MusicPlayerPageController& controller)> makeLocalView{};
    // The body of the player's SD card.
    std::function<QWidget*(const std::shared_ptr<MusicPlayer>& player)> makeSdView{};
    // The app bar's indicator of songs being copied to the player; none: an empty space.
    std::function<QWidget*()> makeUploadingIndicator{};
    // The online library's screens; none: the library is not available yet.
    std::optional<MusicLibraryParts> library{};
    MusicServerTabs serverTabs{};
};

// The music page of a building: one player at a time (its name switches players), its storage
// mode (the small button beside it switches modes) with that mode's body, the player's board
// link, and its actions (Bluetooth for administrators of a player that has it, help, volume,
// rename) as icons, or in a "More" menu on a page 500 wide or less. Along the bottom: the play
// bar while the player knows a song, and the tabs of the mode; a column across the whole width
// on a page narrower than 800.
class MusicPlayerPage : public FollowsItems<QWidget> {
    Q_OBJECT
public:
    static constexpr int kAppBarHeight = 45;
    static constexpr int kNarrowBelow = 800;
    static constexpr int kIconRowAbove = 500;
    static constexpr int kPlayBarWidth = 500;
    static constexpr int kTabBarWidth = 300;

    MusicPlayerPage(MusicPlayerPageController& controller, const MusicPageParts& parts,
                    QWidget* parent = nullptr);

    bool narrow() const { return narrow_; }
    bool showsIconRow() const { return iconRow_; }
    QPushButton* playerButton() const { return playerButton_; }
    QToolButton* storageButton() const { return storageButton_; }
    // The icon buttons of the app bar, by action; null when not shown.
    QAbstractButton* actionButton(MusicPlayerPageController::Button button) const;
    QToolButton* moreButton() const { return more_; }
    // The "More" menu's entries, in order.
    std::vector<MusicPlayerPageController::Button> menuEntries() const { return menuEntries_; }
    MusicPlayBarWidget* playBar() const { return playBar_; }
    // The tab bar; null in a mode without tabs.
    QWidget* tabBar() const { return tabBar_; }
    QList<QToolButton*> tabButtons() const;
    QWidget* body() const { return body_; }

    // Runs one of the page's actions over the page.
    void handleButtonClick(MusicPlayerPageController::Button button);
    // The pickers of the app bar's two buttons.
    void choosePlayer();
    void chooseStorage();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw() override;
    // The app bar and the bottom edge anew, for the page's width and the controller's state.
    void rebuild();
    void rebuildAppBar();
    void rebuildBottom();
    // The body anew when the player or its storage mode is another one.
    void refreshBody();
    QWidget* makeBody();
    std::vector<MusicPlayerPageController::Button> actions() const;

    MusicPlayerPageController& controller_;
    MusicPageParts parts_;
    bool narrow_ = false;
    bool iconRow_ = true;
    bool makingBody_ = false;
    QWidget* appBar_ = nullptr;
    QHBoxLayout* appBarRow_ = nullptr;
    QPushButton* playerButton_ = nullptr;
    QToolButton* storageButton_ = nullptr;
    QToolButton* more_ = nullptr;
    std::vector<std::pair<MusicPlayerPageController::Button, QAbstractButton*>> icons_;
    std::vector<MusicPlayerPageController::Button> menuEntries_;
    QWidget* body_ = nullptr;
    QWidget* bottom_ = nullptr;
    MusicPlayBarWidget* playBar_ = nullptr;
    QWidget* tabBar_ = nullptr;
    // What the body shows: it is made anew only when these change.
    std::shared_ptr<MusicPlayer> bodyPlayer_;
    std::optional<UsingStorage> bodyStorage_;
};

// The window's one music page controller and the way to the page: the controller is made at the
// first opening and kept; every later opening takes it with the building and player it opens
// for.
class MusicPages {
public:
    using OpenPage = std::function<void(const QString& route, std::function<QWidget*()> make)>;
    static inline const QString kRoute = QStringLiteral("/musicPlayer");

    MusicPages(MusicPageParts parts, OpenPage openPage);
    ~MusicPages();

    // The controller for `building` (its player `player`, else the building's choice): made at
    // the first call, told of the building and player at each later one.
    MusicPlayerPageController& controllerFor(const std::shared_ptr<Building>& building,
                                             const std::shared_ptr<MusicPlayer>& player);
    // Null before the page was first opened.
    MusicPlayerPageController* controller() const { return controller_.get(); }
    // Pushes the music page of `building` (with `player` shown, else the building's choice).
    void open(const std::shared_ptr<Building>& building,
              const std::shared_ptr<MusicPlayer>& player = {});
    const MusicPageParts& parts() const { return parts_; }

private:
    MusicPageParts parts_;
    OpenPage openPage_;
    std::unique_ptr<MusicPlayerPageController> controller_;
};

} // namespace halvoro
