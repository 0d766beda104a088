#pragma once

#include <QByteArray>

#include <functional>
#include <string>

namespace halvoro {

class KnxDevice;

// Writes files to boards, as a record sees it. The board link implements it; records reach it
// through their SessionContext.
class BoardFileUploads {
public:
    virtual ~BoardFileUploads() = default;
    // Writes `data` to `path` on `board`, replacing the file there, with checksums. `onEnd` runs
    // once when the transfer ends, however it ends (done, failed, the file already present).
    // False when the transfer was refused before it started (one of the same path to that board
    // is running, no key is free): `onEnd` then never runs.
    virtual bool upload(KnxDevice& board, const std::string& path, const QByteArray& data,
                        std::function<void()> onEnd) = 0;
};

} // namespace halvoro
