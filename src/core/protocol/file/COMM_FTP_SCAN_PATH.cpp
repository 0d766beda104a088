/*
 * Asks for a folder's listing and reads the replies, each holding one part of it. Parts are not
 * joined here: the receiver does so by `continuesListing` and `completesListing`.
 */
#include "core/protocol/file/COMM_FTP_SCAN_PATH.h"

#include "core/protocol/ReplyKeys.h"
#include "core/support/JsonRead.h"

namespace halvoro {

COMM_FTP_SCAN_PATH::COMM_FTP_SCAN_PATH(std::string folder, std::int64_t appendFlag,
                                       std::int64_t doneFlag, std::vector<Json> entries,
                                       std::optional<std::int64_t> result,
                                       std::optional<std::int64_t> boardTick)
    : Command(result, boardTick), path(std::move(folder)), append(appendFlag), done(doneFlag),
      list(std::move(entries)) {}

COMM_FTP_SCAN_PATH COMM_FTP_SCAN_PATH::fromJson(const Json& json) {
    const ReplyKeys keys = ReplyKeys::read(json);
    std::vector<Json> entries;
    // Nulls are dropped and the order is kept, so `list` may be shorter than the list received.
    if (const Json* listed = json::optionalList(json, "list"))
        for (const Json& entry : *listed)
            if (!entry.is_null()) entries.push_back(entry);
    return COMM_FTP_SCAN_PATH(json::text(json, "path"), json::integer(json, "append"),
                              json::integer(json, "done", -1), std::move(entries), keys.r,
                              keys.tick);
}

// Only the folder and the base keys are sent; "append", "done" and "list" belong to replies.
Json COMM_FTP_SCAN_PATH::toJson() const {
    Json json{{"path", path}};
    return appendBaseKeys(json);
}

} // namespace halvoro
