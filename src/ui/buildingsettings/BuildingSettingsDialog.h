#pragma once

#include "core/support/l10n/Language.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QIcon;
class QToolButton;
class QUrl;
class QBoxLayout;
class QVariantAnimation;

namespace halvoro {

class Auth;
class Building;
class BoardSessions;
class BuildingSettingsService;
class Clock;
class MapTileSource;
class Snackbar;
class UserAccessService;
struct ThemeColors;

namespace settings {

// What the building settings and their tabs take from the window.
struct BuildingSettingsParts {
    BuildingSettingsService& service;
    const Auth& auth;
    const BoardSessions& sessions;
    const Snackbar& snackbar;
    Clock& clock;
    const ThemeColors& theme;
    Language language;
    std::function<void(const std::string& tag)> showHelp{};
    std::function<void(const std::shared_ptr<Building>&)> openBuildingManager{};
    // The street map's tiles for the location page; without them the map shows no streets.
    MapTileSource* mapTiles = nullptr;
    // The Users tab's requests; without them the tab says it is not available.
    UserAccessService* userAccess = nullptr;
    // Opens a link ("tel://" numbers) with the system's handler; QDesktopServices when unset.
    std::function<void(const QUrl&)> openUrl{};
};

// The pages of the settings dialog.
enum class SettingPage { General, Users, Wifi, Camera, Clock, Location };

// The tab buttons the signed-in user sees for `building`, in order: General always; Users unless
// the application runs as a wall panel; Wi-Fi for the administrator when the main board's
// product is known and is not the music board; Clock and Location for the administrator.
std::vector<SettingPage> settingsTabsShown(const Building& building, bool touchPanelMode);

class BuildingSettingsDialog;

// One tab of the settings dialog: the dialog's title and header controls while it is shown, and
// its page. A tab is made afresh each time its button is pressed and goes when another replaces
// it; it redraws the whole dialog after changing its own fields.
class SettingsTab : public QObject {
    Q_OBJECT
public:
    SettingsTab(std::shared_ptr<Building> building, BuildingSettingsDialog& dialog);

    virtual QString title() const = 0;
    virtual QList<QWidget*> leftBar() = 0;
    virtual QWidget* mainPage() = 0;

protected:
    std::shared_ptr<Building> building_;
    BuildingSettingsDialog& dialog_;
};

// A building's settings: a strip of tab buttons (across the top in portrait, down the side in
// landscape) and the selected tab's page; the frame's title and header controls are the tab's.
// It opens on the General tab.
class BuildingSettingsDialog : public QWidget {
    Q_OBJECT
public:
    BuildingSettingsDialog(std::shared_ptr<Building> building, BuildingSettingsParts parts);
    ~BuildingSettingsDialog() override;

    static BuildingSettingsDialog* open(QWidget* from, std::shared_ptr<Building> building,
                                        BuildingSettingsParts parts);

    // Makes a new tab for `page` and shows it; a page not built yet says so in a notice. The
    // General page pressed while it is shown stays as it is (and reads nothing again).
    void loadPage(SettingPage page);
    // Asks the selected tab for the title, the header controls and the page again.
    void redraw();

    const BuildingSettingsParts& parts() const { return parts_; }
    SettingsTab* selectedTab() const { return tab_.get(); }
    std::vector<SettingPage> tabs() const { return tabs_; }
    QAbstractButton* tabButton(SettingPage page) const;
    QWidget* page() const { return page_; }
    QString title() const;
    QWidget* leftBar() const { return leftBar_; }
    // The one turn of the tabs' refresh icons; it outlives the header's redraws.
    QVariantAnimation* rotation() const { return rotation_; }

Q_SIGNALS:
    void redrawn();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeStrip();

    std::shared_ptr<Building> building_;
    BuildingSettingsParts parts_;
    std::unique_ptr<SettingsTab> tab_;
    SettingPage shown_ = SettingPage::General;
    QVariantAnimation* rotation_;
    std::vector<SettingPage> tabs_;
    std::vector<QAbstractButton*> buttons_;
    QBoxLayout* body_;
    QBoxLayout* strip_;
    QWidget* stripCard_;
    QWidget* page_ = nullptr;
    QWidget* leftBar_;
    QString title_;
    QPointer<QWidget> frame_;
};

} // namespace settings
} // namespace halvoro
