#include "core/services/music/MusicManager.h"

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

} // namespace halvoro
