#include "core/services/music/MusicManager.h"

#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/protocol/audio/COMM_AUDIO_PLAY.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "core/support/ServerGateway.h"
#include "core/support/Urls.h"

namespace halvoro {

void MusicManager::getPlayLists(MusicSortType sort, int page, Playlists done,
                                int limitation) const {
    const ServerGateway::Query query{{"type", musicSortTypeName(sort)},
                                     {"only_specials", "0"},
                                     {"with_favorites", "0"},
                                     {"page", std::to_string(page)},
                                     {"limitation", std::to_string(limitation)}};
    server_.call(
        Urls::getPlaylists, query, true, [done = std::move(done)](std::optional<QByteArray> body) {
            const Json reply = body ? parseJsonOrDiscarded(body->toStdString()) : Json();
            const Json* msg = reply.is_object() ? json::find(reply, "msg") : nullptr;
            const Json* content = reply.is_object() ? json::find(reply, "content") : nullptr;
            const Json* data =
                content && content->is_object() ? json::find(*content, "data") : nullptr;
            if (!msg || *msg != "ok" || !data || !data->is_array()) {
                AppLogger::d(QStringLiteral("playlists not listed"));
                return done(std::nullopt);
            }
            std::vector<Playlist> playlists;
            for (const Json& entry : *data)
                if (auto playlist = Playlist::fromEntry(entry))
                    playlists.push_back(std::move(*playlist));
            done(std::move(playlists));
        });
}

void MusicManager::playAudio(MusicPlayer& player, const Song& song, const std::vector<Song>& list) {
    switch (song.fileType) {
    case FileType::mp3_sd:
    case FileType::mp3_server:
    case FileType::wav_pcm_sd:
    case FileType::wav_online:
    case FileType::wav_stream: {
        COMM_AUDIO_PLAY play(player.on);
        std::vector<std::int64_t> ids;
        ids.reserve(list.size());
        for (const Song& entry : list)
            ids.push_back(entry.id);
        play.listArray = std::move(ids);
        play.length = std::int64_t(list.size());
        const bool shuffled = player.playMode == PlayModeType::shuffle;
        play.shuffle = shuffled ? 1 : 0;
        play.playMode = shuffled ? 0 : static_cast<std::int64_t>(player.playMode);
        play.index = song.index;
        play.initWithSongFile(song);
        player.sendCommand(play);
        player.localSong.reset();
        return;
    }
    case FileType::mp3:
    case FileType::wav_pcm: {
        player.playQueue.clear();
        std::optional<Song> queued;
        for (const Song& entry : list) {
            PlayingSong& added = player.playQueue.emplace_back(PlayingSong{entry, false});
            added.song.index = std::int64_t(player.playQueue.size()) - 1;
            if (!queued && entry.path == song.path) queued = added.song;
        }
        // The song as the queue knows it, so that the player's next request finds its place.
        if (player.playSong(queued.value_or(song)))
            player.coverImage = {PlayerCover::Kind::localSong, {}};
        return;
    }
    case FileType::other:
        return;
    }
}

} // namespace halvoro
