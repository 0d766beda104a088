#pragma once

// The world of the air-conditioner page's and edit dialog's tests and pictures: an IR universal
// remote item in the hall of a building of four regions, the remote screens over a window, and
// the air-conditioner remotes they are shown with.
#include "app/AppWindow.h"
#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/RemoteList.h"
#include "core/model/remote/URRemote.h"
#include "core/model/store/StorageManager.h"
#include "core/services/building/RemoteListSync.h"
#include "testkit/ItemWorld.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/remote/RemoteEntry.h"
#include "ui/remote/RemoteScreens.h"
#include "ui/remote/ac/ACDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/uikit/ItemsInRegions.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace halvoro::test {

inline constexpr std::int64_t kAcItem = 21;
inline constexpr char kAcRemoteId[] = "5501";

// A code of `entries` integers from `first`.
inline std::vector<std::int64_t> acCodeOf(std::int64_t first, std::size_t entries = 3) {
    std::vector<std::int64_t> code(entries);
    for (std::size_t index = 0; index < entries; ++index)
        code[index] = first + std::int64_t(index);
    return code;
}

// An air conditioner learned in cool (1), fan 2: off [10 ...], on [20 ...], and `temperatures`
// codes from 16 °C, t's code starting at t × 100; extra button 2 (heat, fan 1, 28 °C) and, when
// `longButton`, button 3 with a raw code too long for a telegram.
inline URRemote learnedAc(std::size_t temperatures = 17, bool longButton = false) {
    URRemote remote(10, kAcItem, "Cooler", kSelectorHall);
    remote.id = kAcRemoteId;
    remote.viewType = 9;
    remote.ac = true;
    remote.isRaw = true;
    ACCode code;
    code.mode = 1;
    code.fan = 2;
    code.power = {acCodeOf(10), acCodeOf(20)};
    for (std::size_t index = 0; index < temperatures; ++index)
        code.temp.push_back(acCodeOf(std::int64_t(16 + index) * 100));
    code.buttons.push_back({.id = 2, .mode = 4, .fan = 1, .temp = 28, .data = acCodeOf(2000)});
    if (longButton)
        code.buttons.push_back(
            {.id = 3, .mode = 2, .fan = 0, .temp = 22, .data = acCodeOf(3000, 150)});
    remote.code = code;
    return remote;
}

// A brand-database record named `name` whose code is "<first>, <first + 1>".
inline Json brandRecord(const std::string& name, std::int64_t first) {
    return Json{{"name", name}, {"data", std::to_string(first) + ", " + std::to_string(first + 1)}};
}

// An air conditioner from the brand database with `records`.
inline URRemote brandAc(std::vector<Json> records) {
    URRemote remote(10, kAcItem, "Split", kSelectorHall);
    remote.id = kAcRemoteId;
    remote.viewType = 9;
    remote.ac = true;
    remote.acButtons = std::move(records);
    return remote;
}

struct AcPageWorld {
    AcPageWorld() {
        world.app.app.boardSessions().of(*world.building().getDevice()).setLocalUp(true);
        world.app.sent.clear();
    }

    Building& building() { return world.building(); }
    std::shared_ptr<Building> buildingPtr() { return world.user().buildings.at(0); }
    std::shared_ptr<UniversalRemote> item() { return findUniversalRemote(building(), kAcItem); }
    // The page of `remote`, opened as its tile opens it.
    ACDialog* open(const URRemote& remote) {
        openRemote(screens, buildingPtr(), std::make_shared<URRemote>(remote), nullptr);
        return dynamic_cast<ACDialog*>(pushedPage.get());
    }
    // The telegrams sent since the last call, then forgotten.
    std::vector<Json> takePackets() {
        auto packets = world.app.sent.packets();
        world.app.sent.clear();
        return packets;
    }
    // `remote` in the building's list, loaded and, when `confirmed`, its version confirmed by
    // the server.
    std::shared_ptr<URRemote> listed(const URRemote& remote, bool confirmed) {
        world.app.app.store().writeString("Remotes_10", Json::array({remote.toJson()}).dump());
        world.app.app.store().writeString("Remotes_10_version", "5");
        world.app.app.remoteLists().load(building());
        world.app.clock.advance(RemoteListSync::kVersionCheckDelayMs);
        if (confirmed && !world.app.server.waiting.empty()) world.app.server.reply("5");
        world.app.server.waiting.clear();
        return building().remotes.remoteList().at(0);
    }

    ItemWorld world{Json::array({itemRecord(kAcItem, ItemTypes::universalIrRemote, kSelectorHall,
                                            "IR sender")}),
                    fourRegions};
    ThemeColors colors = ThemeColors::forMode(true);
    Language language = Language::English;
    std::vector<QString> routes;
    int backs = 0;
    std::unique_ptr<QWidget> pushedPage;
    QSize pageSize{1000, 600};
    ItemScreenParts parts{
        .context = {colors, language, world.app.app.snackbar(), world.app.app.itemRenames()},
        .session = itemSessionOf(world.app.app),
        .openPage =
            [this](const QString& route, std::function<QWidget*()> make) {
                routes.push_back(route);
                pushedPage.reset(make());
                pushedPage->resize(pageSize);
                pushedPage->show();
            },
        .back = [this] { ++backs; }};
    RemoteScreens screens = remoteScreensOf(parts);
};

} // namespace halvoro::test
