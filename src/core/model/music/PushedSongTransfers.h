#pragma once

#include <QByteArray>

#include <cstdint>
#include <string>

namespace halvoro {

// The file transfers that carry songs pushed to players, as a player sees them. The board link
// implements it; players reach it through their SessionContext.
class PushedSongTransfers {
public:
    virtual ~PushedSongTransfers() = default;
    // The player on the board `boardUid` took the song pushed under `key`: that song transfer
    // hears from the board again and is pulled as `data`, in windows of `buff` chunks, under the
    // player's handle `tag`. A key of no running song transfer of that board changes nothing.
    virtual void bind(const std::string& boardUid, std::int64_t key, const QByteArray& data,
                      std::int64_t buff, std::int64_t tag) = 0;
};

} // namespace halvoro
