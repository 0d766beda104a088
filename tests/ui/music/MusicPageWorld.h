#pragma once

// The account's building with two music players, and the music page's parts over the test's
// router and server.
#include "../toolkit/DialogWindow.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "testkit/ItemWorld.h"
#include "testkit/LinkWorld.h"
#include "ui/music/library/MusicLibraryParts.h"
#include "ui/music/page/MusicPlayerPage.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/pictures/NetworkImageIO.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace halvoro {

inline constexpr std::int64_t kSecondPlayerId = 5001;

// The items of every kind and a second player, "Kitchen", on output 2 of the same board.
inline Json musicPageRecords() {
    Json records = test::itemRecordsOfEveryKind();
    Json kitchen = test::LinkWorld::itemRecord(kSecondPlayerId, 100, ItemTypes::musicPlayer);
    kitchen["on"] = 2;
    kitchen["name"] = "Kitchen";
    kitchen["region_id"] = 11;
    kitchen["building_id"] = 10;
    records.push_back(kitchen);
    return records;
}

// The account's building with its two players, the page's parts over the test's router and
// server, and a window to open the page's dialogs over.
struct MusicPageWorld {
    explicit MusicPageWorld(const Json& records = musicPageRecords(),
                            const std::function<void(Json& account)>& adjust = {})
        : world(records, adjust) {}

    std::shared_ptr<Building> building() { return world.user().buildings.at(0); }
    std::shared_ptr<MusicPlayer> first() { return world.item<MusicPlayer>(ItemTypes::musicPlayer); }
    std::shared_ptr<MusicPlayer> second() {
        return std::dynamic_pointer_cast<MusicPlayer>(building()->findItem(kSecondPlayerId));
    }
    MusicPlayerPageController::Parts controllerParts() {
        return {world.app.app.boardRequests(),
                world.app.app.boardSessions(),
                world.app.app.itemRenames(),
                world.app.app.snackbar(),
                language,
                world.app.server};
    }
    MusicPageParts pageParts(const ThemeColors& theme = test::darkColors()) {
        return {.controller = controllerParts(), .theme = theme, .playBar = {theme, language}};
    }
    // The online library's screens over the test's server; the openers are the test's. Covers
    // lie where nothing answers, so cards show the library's stand-ins.
    MusicLibraryParts libraryParts(const ThemeColors& theme = test::darkColors()) {
        return {.server = world.app.server,
                .musicFilesBaseUrl = "http://127.0.0.1:9/",
                .images = covers,
                .auth = world.app.app.auth(),
                .theme = theme,
                .language = language};
    }
    test::SentCommands& sent() { return world.app.sent; }
    std::vector<Json> sentOf(CommandTypes type) {
        std::vector<Json> bodies;
        for (const auto& each : sent().of(type))
            bodies.push_back(each.json);
        return bodies;
    }

    test::ItemWorld world;
    Language language = Language::English;
    QTemporaryDir coversDir;
    NetworkImageCache covers{coversDir.path()};
};

// The value of `key` in a request's query; "" when it has none.
inline std::string musicQueryValue(const ServerGateway::Query& query, const std::string& key) {
    for (const auto& [name, value] : query)
        if (name == key) return value;
    return {};
}

} // namespace halvoro
