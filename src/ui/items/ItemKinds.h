#pragma once

#include "ui/items/ItemPresenterTable.h"
#include "ui/toolkit/ItemDialog.h"

#include <functional>
#include <memory>
#include <string>

namespace halvoro {

class Auth;
class DisplaySettingsSync;
class Gsm;
class MapTileSource;
class Security;
class TouchPanel;

// The pages that item kinds open over the window, where the window offers them.
struct ItemPages {
    // The session: whether this computer is a wall panel itself.
    const Auth* auth = nullptr;
    std::function<void(const std::shared_ptr<TouchPanel>& panel)> openTouchPanel{};
    // Opens the help page of a topic; null: dialogs show no help button.
    std::function<void(const std::string& tag)> showHelp{};
    // Keeps a GSM module's SIM number on the server.
    std::function<void(const std::shared_ptr<Gsm>& gsm, const std::string& number)> editGsmNumber{};
    // The alarm panel's entry flow, with the panel chosen.
    std::function<void(const std::shared_ptr<Security>& panel, QWidget* from)> openSecurity{};
    // The street map's tiles of the trackers' maps; none: the maps show no streets.
    MapTileSource* mapTiles = nullptr;
};

// The presenter of every item kind that brings its own tile and dialog, over `fallback` for
// the rest. A kind's folder under ui/items adds one line here. `displaySettings` keeps the icon
// styles that tiles may be given; without `pages`, kinds that open a page do nothing on a tap.
std::unique_ptr<ItemPresenterTable> makeItemPresenters(std::unique_ptr<ItemPresenter> fallback,
                                                       const ItemDialogContext& context,
                                                       DisplaySettingsSync& displaySettings,
                                                       const ItemPages& pages = {});

} // namespace halvoro
