#pragma once

#include "../items/ItemDialogWorld.h"
#include "app/AppWindow.h"
#include "core/model/building/Building.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/URRemote.h"
#include "core/model/store/StorageManager.h"
#include "core/services/building/RemoteListSync.h"
#include "testkit/CapturedSnackbars.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/remote/RemoteScreens.h"

#include <memory>
#include <vector>

namespace halvoro::test {

// A building with an IR universal remote whose remote list was loaded and its version confirmed
// by the server, the remote screens of its application, and a new remote to learn an air
// conditioner into. Board replies reach the item as the link hands them over.
struct ACLearningWorld : ItemDialogWorld {
    ACLearningWorld() {
        items.app.app.store().writeString("Remotes_10", "[]");
        items.app.app.store().writeString("Remotes_10_version", "5");
        items.app.app.remoteLists().load(items.building());
        items.app.clock.advance(RemoteListSync::kVersionCheckDelayMs);
        items.app.server.reply("5");
    }

    std::shared_ptr<URRemote> newRemote() {
        auto remote = std::make_shared<URRemote>(10, item->id, "Hall AC", item->regionId);
        remote->deepLearn = true;
        return remote;
    }
    // A complete capture of `code`, with `format` keys ("isRaw", "bits", ...).
    void capture(const std::vector<std::int64_t>& code, Json format = Json::object()) {
        format["capturedId"] = ++captures;
        format["data"] = code;
        item->onUpdateItem(Json{{"com", 2}, {"done", 1}, {"data", format}});
    }
    void learnReply(bool enable) { item->onUpdateItem(Json{{"com", 4}, {"enable", enable}}); }
    // The learn telegram the item sends for this world's remotes.
    Json learnTelegram(bool enable) const {
        return Json{{"id", item->id}, {"com", 4},         {"type", 1},
                    {"code", 0},      {"enable", enable}, {"deepLearn", true}};
    }
    std::vector<std::shared_ptr<URRemote>> storedRemotes() {
        return items.building().remotes.remoteList();
    }
    // Server requests waiting to upload the remote list.
    int uploadsWaiting() const {
        int count = 0;
        for (const auto& request : items.app.server.waiting)
            count += request.endpoint == Urls::uploadRemotes;
        return count;
    }

    std::shared_ptr<UniversalRemote> item =
        items.item<UniversalRemote>(ItemTypes::universalIrRemote);
    RemoteScreens screens = remoteScreensOf(
        ItemScreenParts{.context = context, .session = itemSessionOf(items.app.app)});
    CapturedSnackbars snackbars{items.app.app.snackbar()};
    std::int64_t captures = 0;
};

} // namespace halvoro::test
