#pragma once

#include "../toolkit/DialogWindow.h"
#include "app/AppWindow.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/BuildingRemotes.h"
#include "core/model/remote/RemoteListCodec.h"
#include "core/model/remote/URRemote.h"
#include "core/model/store/StorageManager.h"
#include "core/services/building/RemoteListSync.h"
#include "core/support/JsonCodec.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/ItemWorld.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/remote/RemoteEntry.h"
#include "ui/remote/RemoteScreens.h"
#include "ui/remote/RemoteTileGrid.h"
#include "ui/remote/UniversalRemoteDialog.h"
#include "ui/uikit/DialogOver.h"
#include "ui/uikit/ItemsInRegions.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvoro::test {

// A building with universal remote items in four regions, its remote list, and the remote
// screens over a shown window, on the test application's clock and fake server.
struct RemoteListWorld {
    // The IR sender in the kitchen and the RF sender in the bedroom are on the main board; the
    // store's IR sender has board id 0.
    static constexpr std::int64_t kIrSender = 21, kRfSender = 22, kStoreIr = 24;
    // An item that is no longer in the building.
    static constexpr std::int64_t kGoneItem = 99;

    static Json senders() {
        Json store = itemRecord(kStoreIr, ItemTypes::universalIrRemote, kSelectorStore, "Store IR");
        store["device_id"] = 0;
        return Json::array(
            {itemRecord(kIrSender, ItemTypes::universalIrRemote, kSelectorKitchen, "IR sender"),
             itemRecord(kRfSender, ItemTypes::universalRfRemote, kSelectorBedroom, "RF sender"),
             store});
    }

    explicit RemoteListWorld(const Json& items = senders()) : world(items, fourRegions) {}

    // A remote of `itemId` in the hall, its id `id`.
    static URRemote remote(const std::string& id, std::int64_t itemId, const std::string& name,
                           RemoteType type = RemoteType::IR) {
        URRemote made(10, itemId, name, kSelectorHall);
        made.id = id;
        made.type = type;
        return made;
    }
    // A list with a remote of each sender, one of an item that is gone, in that order.
    static std::vector<URRemote> remotesOfEverySender() {
        return {remote("1000001", kIrSender, "TV"), remote("1000002", kRfSender, "Gate"),
                remote("1000003", kStoreIr, "Fan"), remote("1000004", kGoneItem, "Old"),
                remote("1000005", kIrSender, "Radio")};
    }
    static Json listOf(const std::vector<URRemote>& remotes) {
        Json list = Json::array();
        for (const auto& r : remotes)
            list.push_back(r.toJson());
        return list;
    }

    std::shared_ptr<Building> building() { return world.user().buildings.at(0); }
    BuildingRemotes& remotes() { return building()->remotes; }
    std::shared_ptr<UniversalRemote> sender(std::int64_t id) {
        return findUniversalRemote(*building(), id);
    }
    FakeServerGateway& server() { return world.app.server; }

    // Keeps `remotes` as the stored list of `version` and loads it; with `confirmed` the server
    // then answers the version check with that version, so the list may be changed.
    void loadList(const std::vector<URRemote>& list, std::int64_t version = 5,
                  bool confirmed = true) {
        world.app.app.store().writeString("Remotes_10", listOf(list).dump());
        world.app.app.store().writeString("Remotes_10_version", std::to_string(version));
        world.app.app.remoteLists().load(*building());
        world.app.clock.advance(RemoteListSync::kVersionCheckDelayMs);
        ASSERT_EQ(server().waiting.size(), 1u);
        if (confirmed)
            answer(Urls::getRemotesVersion, QByteArray::number(qlonglong(version)));
        else
            server().waiting.clear();
    }
    // Answers the oldest waiting request, which must be for `endpoint`.
    void answer(Urls endpoint, std::optional<QByteArray> body) {
        ASSERT_FALSE(server().waiting.empty());
        ASSERT_EQ(server().waiting.front().endpoint, endpoint);
        server().reply(std::move(body));
    }
    // The list as the server sends it for download.
    QByteArray serverFile(const std::vector<URRemote>& list) {
        return RemoteListCodec(building()->cipher()).writeFile(listOf(list));
    }
    // The list of the waiting upload.
    Json uploadedList() {
        const auto& request = server().waiting.front();
        EXPECT_EQ(request.endpoint, Urls::uploadRemotes);
        const JsonValue list = RemoteListCodec(building()->cipher()).readFile(request.bytes);
        return list ? *list : Json();
    }

    // Opens the list of `item` (none: as the building menu does) and forgets what its opening
    // sent; the server's version request stays waiting.
    UniversalRemoteDialog* open(const std::shared_ptr<UniversalRemote>& item = nullptr) {
        openRemoteList(screens, building(), item, &over.window);
        return waitForDialogWidget<UniversalRemoteDialog>(&over.window);
    }
    // The dialog of class `T` on top, once it shows.
    template <typename T> T* top() { return waitForDialogWidget<T>(&over.window); }
    DialogRoute* topRoute() { return DialogRoute::topmostOver(&over.window); }

    // The ids of the remotes whose tiles `grid` shows, in order.
    static std::vector<std::string> tileIds(const RemoteTileGrid& grid) {
        std::vector<std::string> ids;
        for (const QWidget* tile : grid.tiles())
            ids.push_back(tile->property("remoteId").toString().toStdString());
        return ids;
    }

    ItemWorld world;
    Language language = Language::English;
    ThemeColors colors = darkColors();
    ItemDialogContext context{colors, language, world.app.app.snackbar(),
                              world.app.app.itemRenames()};
    RemoteScreens screens = remoteScreensOf(
        ItemScreenParts{.context = context, .session = itemSessionOf(world.app.app)});
    DialogOverWindow over{{1280, 800}};
    CapturedSnackbars snackbars{world.app.app.snackbar()};
};

} // namespace halvoro::test
