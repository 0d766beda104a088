/*
 * Builds the JSON bodies for changes to a card's folders and files. Creating, renaming and
 * deleting a folder also parse the board's reply, which goes back through the command's own
 * constructor, so request and reply share one type. The commands on lists of files are written but
 * not parsed. Every toJson ends in appendBaseKeys, which completes the body.
 */
#include "core/protocol/file/FtpExplorerCommands.h"

#include "core/protocol/ReplyKeys.h"
#include "core/support/JsonRead.h"

namespace halvoro {

COMM_FTP_NEW_FOLDER::COMM_FTP_NEW_FOLDER(std::string folder, std::optional<std::int64_t> result,
                                         std::optional<std::int64_t> boardTick)
    : Command(result, boardTick), path(std::move(folder)) {}

COMM_FTP_NEW_FOLDER COMM_FTP_NEW_FOLDER::fromJson(const Json& json) {
    const ReplyKeys keys = ReplyKeys::read(json);
    return COMM_FTP_NEW_FOLDER(json::requiredText(json, "path"), keys.r, keys.tick);
}

Json COMM_FTP_NEW_FOLDER::toJson() const {
    Json json{{"path", path}};
    return appendBaseKeys(json);
}

COMM_FTP_RENAME::COMM_FTP_RENAME(std::string folder, std::string from, std::string to,
                                 std::optional<std::int64_t> result,
                                 std::optional<std::int64_t> boardTick)
    : Command(result, boardTick), path(std::move(folder)), oldName(std::move(from)),
      newName(std::move(to)) {}

COMM_FTP_RENAME COMM_FTP_RENAME::fromJson(const Json& json) {
    const ReplyKeys keys = ReplyKeys::read(json);
    // The two names are passed as old, then new. Both are strings, so swapping them would compile
    // and reverse the rename.
    return COMM_FTP_RENAME(json::requiredText(json, "path"), json::requiredText(json, "old_name"),
                           json::requiredText(json, "new_name"), keys.r, keys.tick);
}

Json COMM_FTP_RENAME::toJson() const {
    Json json{{"path", path}, {"old_name", oldName}, {"new_name", newName}};
    return appendBaseKeys(json);
}

COMM_FTP_DELETE_FOLDER::COMM_FTP_DELETE_FOLDER(std::string folder, std::string directory,
                                               std::optional<std::int64_t> result,
                                               std::optional<std::int64_t> boardTick)
    : Command(result, boardTick), path(std::move(folder)), dir(std::move(directory)) {}

COMM_FTP_DELETE_FOLDER COMM_FTP_DELETE_FOLDER::fromJson(const Json& json) {
    const ReplyKeys keys = ReplyKeys::read(json);
    // Both keys are required although they name the same folder, so a reply that echoes just one
    // of them throws.
    return COMM_FTP_DELETE_FOLDER(json::requiredText(json, "path"), json::requiredText(json, "dir"),
                                  keys.r, keys.tick);
}

Json COMM_FTP_DELETE_FOLDER::toJson() const {
    Json json{{"path", path}, {"dir", dir}};
    return appendBaseKeys(json);
}

// Takes no result or tick, since no reply is parsed into this type; the Command base is
// default-constructed.
COMM_FTP_DELETE_FILES::COMM_FTP_DELETE_FILES(std::string folder, std::vector<std::string> names)
    : path(std::move(folder)), files(std::move(names)) {}

Json COMM_FTP_DELETE_FILES::toJson() const {
    Json json{{"path", path}, {"files", files}};
    return appendBaseKeys(json);
}

// Writes the fields as they stand at the time of the call, so `src`, `dest` and `files` must be
// filled first. An empty list is not rejected here.
Json COMM_FTP_MOVE_FILES::toJson() const {
    Json json{{"dest", dest}, {"src", src}, {"path", path}, {"files", files}};
    return appendBaseKeys(json);
}

} // namespace halvoro
