#pragma once

#include "core/support/l10n/Language.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QToolButton;
class QVariantAnimation;
class QVBoxLayout;

namespace halvoro {

class BoardSessions;
class Building;
class Clock;
class DeviceMaintenance;
class ExpandableSection;
class KnxDevice;
class NetworkImageClient;
class User;
struct ThemeColors;

// What the device list takes from the window.
struct DevicesDialogParts {
    DeviceMaintenance& devices;
    BoardSessions& sessions;
    Clock& clock;
    const ThemeColors& theme;
    Language language;
    // The signed-in account (its staff role shows the rescue configuration); may be null.
    std::shared_ptr<const User> user{};
    // Opens the Wi-Fi of a board of the building, with its main board.
    std::function<void(QWidget* from, KnxDevice& board, KnxDevice* mainBoard)> openWifi{};
    // Loads the boards' product pictures; without it each board shows the default picture.
    NetworkImageClient* images = nullptr;
    // The maker's web site, host of the product pictures.
    std::string webSite{};
};

// The boards of a building with their state: whether each board's database agrees with what
// its main board reports, and how the main board reaches it. Each panel opens onto the board's
// upkeep: Wi-Fi, restart, identify, rescue configuration and synchronisation.
class DevicesDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    // Until the main board has answered, the list is redrawn this often.
    static constexpr int kRefreshMs = 3000;
    // The turn of a synchronise icon.
    static constexpr int kTurnMs = 1500;
    // A product picture's side on a window wider than 500, and on a narrower one.
    static constexpr int kWidePictureSide = 80;
    static constexpr int kNarrowPictureSide = 50;

    DevicesDialog(std::shared_ptr<Building> building, DevicesDialogParts parts);
    static DevicesDialog* open(QWidget* from, std::shared_ptr<Building> building,
                               DevicesDialogParts parts);

    void redraw();
    // Expanding leaves the others as they are; collapsing collapses them all.
    void setExpanded(std::size_t index, bool expanded);
    const std::vector<bool>& expanded() const { return expanded_; }
    bool refreshing() const { return refreshing_; }
    // The panel of the board at `index`.
    QWidget* panel(std::size_t index) const;
    // The opening and closing part of that panel, with its actions.
    ExpandableSection* section(std::size_t index) const;
    // The left bar's synchronise.
    QAbstractButton* synchronizeAll() const { return syncAll_; }
    // The turn of the synchronise icon of board `boardId` (0: the left bar's), kept across
    // redraws.
    QVariantAnimation* turnOf(std::int64_t boardId);

private:
    DevicesDialog(std::shared_ptr<Building> building, DevicesDialogParts parts, QWidget* body,
                  QWidget* bar);
    QWidget* makePanel(std::size_t index, KnxDevice& board);
    QWidget* productPicture(const KnxDevice& board);
    QWidget* makeActions(KnxDevice& board, bool isMain);
    void synchronize(std::int64_t boardId);
    void scheduleRefresh();
    bool staff() const;

    std::shared_ptr<Building> building_;
    DevicesDialogParts parts_;
    QVBoxLayout* list_;
    QAbstractButton* syncAll_;
    // Redrawing every `kRefreshMs` until the first overview.
    bool refreshing_ = true;
    std::vector<bool> expanded_;
    std::vector<QWidget*> panels_;
    // Each panel's header and the section of its actions, in board order.
    std::vector<QToolButton*> headers_;
    std::vector<ExpandableSection*> sections_;
    std::map<std::int64_t, QVariantAnimation*> turns_;
};

} // namespace halvoro
