#pragma once

#include "../building/BuildingWorld.h"
#include "app/AppWindow.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/BuildingRemotes.h"
#include "core/model/remote/URRemote.h"
#include "core/model/scenario/Scenario.h"
#include "core/model/session/Auth.h"
#include "core/model/store/StorageManager.h"
#include "core/services/building/RemoteListSync.h"
#include "core/support/JsonCodec.h"
#include "testkit/CapturedSnackbars.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/remote/RemoteScreens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace halvoro::test {

// The building screens' world with its remote screens, and a remote list kept by the building.
// Remote 1000001 "TV" belongs to the building's IR remote item in the hall; `remotes` may add
// others first.
struct RemoteTileWorld : BuildingWorld {
    static constexpr char kTvId[] = "1000001";

    RemoteTileWorld() {
        screens.remotes = &remoteScreens;
        building().isAdmin = true;
    }

    std::shared_ptr<UniversalRemote> irItem() {
        return findUniversalRemote(building(), itemIdOf(ItemTypes::universalIrRemote));
    }
    // A remote of the IR item in the hall, of device kind `viewType`.
    URRemote remoteOf(const std::string& id, const std::string& name, std::int64_t viewType = 1,
                      std::int64_t itemId = itemIdOf(ItemTypes::universalIrRemote)) {
        URRemote remote(10, itemId, name, kHall);
        remote.id = id;
        remote.viewType = viewType;
        return remote;
    }
    // Stores `list` as the building's list, version 5, loads it and, when `confirmed`, has the
    // server confirm that version.
    void loadRemotes(const std::vector<URRemote>& list, bool confirmed = true) {
        Json stored = Json::array();
        for (const URRemote& remote : list)
            stored.push_back(remote.toJson());
        app().app.store().writeString("Remotes_10", stored.dump());
        app().app.store().writeString("Remotes_10_version", "5");
        app().app.remoteLists().load(building());
        if (!confirmed) return;
        app().clock.advance(5000);
        ASSERT_EQ(app().server.waiting.size(), 1u);
        app().server.reply("5");
        ASSERT_TRUE(building().remotes.versionValid());
    }
    std::shared_ptr<URRemote> remote(const std::string& id) {
        for (const auto& held : building().remotes.remoteList())
            if (held->id == id) return held;
        return nullptr;
    }
    // A scene under way that holds one key press of the remote `remoteId` (and a light's
    // command).
    void recordKeyPressOf(const std::string& remoteId) {
        building().scenarioMode = true;
        if (!building().scenario) building().scenario = std::make_shared<Scenario>();
        building().scenario->packets.push_back(Json{{"id", kFirstLight}, {"st", 1}});
        building().scenario->packets.push_back(Json{{"id", itemIdOf(ItemTypes::universalIrRemote)},
                                                    {"com", 3},
                                                    {"remoteId", std::stoll(remoteId)}});
    }

    RemoteScreens remoteScreens = remoteScreensOf(ItemScreenParts{
        .context = {colors, language, app().app.snackbar(), app().app.itemRenames()},
        .session = itemSessionOf(app().app)});
    CapturedSnackbars snackbars{app().app.snackbar()};
};

} // namespace halvoro::test
