#pragma once

#include "core/protocol/Command.h"

#include <optional>
#include <string>
#include <vector>

namespace halvoro {

// Lists a folder of a music player's SD card (its root is "/1:"). A long listing comes back in
// several replies: the first starts the listing, the next ones ("append" 1) continue it.
class COMM_FTP_SCAN_PATH : public Command {
public:
    explicit COMM_FTP_SCAN_PATH(std::string folder, std::int64_t appendFlag = 0,
                                std::int64_t doneFlag = -1, std::vector<Json> entries = {},
                                std::optional<std::int64_t> result = std::nullopt,
                                std::optional<std::int64_t> boardTick = std::nullopt);

    // A reply: "path" (""), "append" (0), "done" (-1) and "list" (empty; null elements skipped)
    // take their default when absent. A mistyped key, or a "list" that is not a list, throws
    // json::JsonReadError. The entries stay as the board sent them: the model reads them.
    static COMM_FTP_SCAN_PATH fromJson(const Json& json);

    CommandTypes commandType() const override { return CommandTypes::COMM_FTP_SCAN_PATH; }
    // {"path", "r", "tick", "user"}.
    Json toJson() const override;

    // The entries continue the listing in progress rather than start a new one.
    bool continuesListing() const { return append == 1; }
    // No part follows: 1 ends a listing in parts, -1 is a listing in one part.
    bool completesListing() const { return done == 1 || done == -1; }

    std::string path;
    std::int64_t append = 0;
    std::int64_t done = -1;
    std::vector<Json> list;
};

} // namespace halvoro
