#pragma once

#include "core/protocol/Command.h"

#include <optional>
#include <string>

namespace halvoro {

// Opens a file transfer: the client's request ("buff" and "tag" 0) and the board's reply, which
// names the window size, its handle of the transfer and, for a read, the file's size.
class COMM_FTP_START : public Command {
public:
    // `rw` 1 writes to the board, 0 reads from it; `key` is the client's key of the transfer.
    COMM_FTP_START(std::int64_t transferKey, std::string boardPath, std::int64_t direction,
                   std::int64_t fileSize, std::int64_t windowSize = 0, bool withChecksum = true,
                   std::optional<std::int64_t> result = std::nullopt, bool replaceFile = false,
                   std::int64_t boardTag = 0, std::optional<std::int64_t> boardTick = std::nullopt);

    // A reply. Every key of the body is required ("r" and "tick" as in every reply): a missing or
    // mistyped one throws json::JsonReadError.
    static COMM_FTP_START fromJson(const Json& json);

    CommandTypes commandType() const override { return CommandTypes::COMM_FTP_START; }
    // {"buff", "size", "tag", "rw", "key", "replace", "path", "crc", "r", "tick", "user"}.
    Json toJson() const override;

    std::int64_t buff = 0;
    std::int64_t size = 0;
    std::int64_t tag = 0;
    std::int64_t rw = 0;
    std::int64_t key = 0;
    bool replace = false;
    std::string path;
    bool crc = true;
};

} // namespace halvoro
