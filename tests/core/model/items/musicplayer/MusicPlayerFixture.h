#pragma once

#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/support/JsonCodec.h"
#include "testkit/KindTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace halvoro::test {

// A board reply of `type` as the link hands it to the items.
class MusicPlayerReply final : public Command {
public:
    explicit MusicPlayerReply(CommandTypes type) : type_(type) {}
    CommandTypes commandType() const override { return type_; }
    Json toJson() const override { return Json::object(); }

private:
    CommandTypes type_;
};

inline const char* const kMusicPlayerFullState =
    R"({"id": 7, "playState": 2, "syncSupportItems": [4],
    "syncedPlayers": [5], "syncedItem": 6, "playMode": 1, "shuffle": 0, "source": 1,
    "volume": {"input": 1, "master": 40, "bass": 7, "treble": 9, "ch1": 10, "ch2": 20,
               "ch3": 30, "ch4": 40},
    "hasBT": false, "name": "Song", "path": "/1:/Song.mp3"})";

class MusicPlayerTest : public test::KindTest<MusicPlayer> {
protected:
    MusicPlayerTest() : KindTest(ItemTypes::musicPlayer) { player->on = 1; }

    void reply(CommandTypes type, const Json& body) {
        player->onUpdateItem(body, std::make_unique<MusicPlayerReply>(type).get());
    }
    void reply(CommandTypes type, const char* body) { reply(type, parseJson(body)); }
    // A queue of the files a.mp3, b.mp3, ... in this order, the one at `current` playing.
    void queue(std::vector<std::string> names, std::size_t current) {
        player->playQueue.clear();
        for (std::size_t at = 0; at < names.size(); ++at) {
            Song song;
            song.fileType = FileType::mp3;
            song.path = "/music/" + names[at];
            song.index = std::int64_t(at);
            player->playQueue.push_back({song, false});
        }
        player->localSong = player->playQueue[current].song;
    }
    // The paths pushed since the last call.
    std::vector<std::string> pushed() {
        std::vector<std::string> paths;
        for (const auto& [itemId, path] : world.session.pushedSongs) {
            EXPECT_EQ(itemId, player->id);
            paths.push_back(path);
        }
        world.session.pushedSongs.clear();
        return paths;
    }
    // The player asked for the next (1) or the previous song (0).
    std::vector<std::string> next(int forward) {
        reply(CommandTypes::COMM_AUDIO_NEXT, Json{{"next", forward}, {"port", 1}});
        return pushed();
    }

    const std::shared_ptr<MusicPlayer>& player = item;
};

} // namespace halvoro::test
