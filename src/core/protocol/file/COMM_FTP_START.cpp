/*
 * Turns the opening of a file transfer into its JSON body and back. fromJson passes the checked
 * keys through the constructor, which hands the result and tick to the Command base; toJson writes
 * the class's own eight fields and leaves the shared ones to appendBaseKeys.
 */
#include "core/protocol/file/COMM_FTP_START.h"

#include "core/protocol/ReplyKeys.h"
#include "core/support/JsonRead.h"

namespace halvoro {

COMM_FTP_START::COMM_FTP_START(std::int64_t transferKey, std::string boardPath,
                               std::int64_t direction, std::int64_t fileSize,
                               std::int64_t windowSize, bool withChecksum,
                               std::optional<std::int64_t> result, bool replaceFile,
                               std::int64_t boardTag, std::optional<std::int64_t> boardTick)
    : Command(result, boardTick), buff(windowSize), size(fileSize), tag(boardTag), rw(direction),
      key(transferKey), replace(replaceFile), path(std::move(boardPath)), crc(withChecksum) {}

COMM_FTP_START COMM_FTP_START::fromJson(const Json& json) {
    const ReplyKeys keys = ReplyKeys::read(json);
    // The arguments follow the constructor's order, not the body's: "size" comes before "buff",
    // and "tag" near the end. Several neighbours are plain integers, so two swapped ones would
    // still compile and land in the wrong fields.
    return COMM_FTP_START(json::requiredInteger(json, "key"), json::requiredText(json, "path"),
                          json::requiredInteger(json, "rw"), json::requiredInteger(json, "size"),
                          json::requiredInteger(json, "buff"), json::requiredBoolean(json, "crc"),
                          keys.r, json::requiredBoolean(json, "replace"),
                          json::requiredInteger(json, "tag"), keys.tick);
}

Json COMM_FTP_START::toJson() const {
    Json json{{"buff", buff}, {"size", size},       {"tag", tag},   {"rw", rw},
              {"key", key},   {"replace", replace}, {"path", path}, {"crc", crc}};
    return appendBaseKeys(json);
}

} // namespace halvoro
