#pragma once

#include "core/protocol/Command.h"

#include <optional>
#include <string>
#include <vector>

namespace halvoro {

// The changes the SD-card browser makes to a music player's card. Folders handed to the board
// end in "/" unless stated; names are full paths where stated. The board's replies to the folder
// changes echo their request keys, each required as a text: a missing or mistyped one throws
// json::JsonReadError.

// Creates the folder `path` (its full path, ending in "/").
class COMM_FTP_NEW_FOLDER : public Command {
public:
    explicit COMM_FTP_NEW_FOLDER(std::string folder,
                                 std::optional<std::int64_t> result = std::nullopt,
                                 std::optional<std::int64_t> boardTick = std::nullopt);
    static COMM_FTP_NEW_FOLDER fromJson(const Json& json);
    CommandTypes commandType() const override { return CommandTypes::COMM_FTP_NEW_FOLDER; }
    // {"path", "r", "tick", "user"}.
    Json toJson() const override;

    std::string path;
};

// Renames, within the folder `path`, the entry `oldName` to `newName` (both full paths).
class COMM_FTP_RENAME : public Command {
public:
    COMM_FTP_RENAME(std::string folder, std::string from, std::string to,
                    std::optional<std::int64_t> result = std::nullopt,
                    std::optional<std::int64_t> boardTick = std::nullopt);
    static COMM_FTP_RENAME fromJson(const Json& json);
    CommandTypes commandType() const override { return CommandTypes::COMM_FTP_RENAME; }
    // {"path", "old_name", "new_name", "r", "tick", "user"}.
    Json toJson() const override;

    std::string path;
    std::string oldName;
    std::string newName;
};

// Deletes a folder with its contents; `path` and `dir` both name it in full, without the
// trailing "/".
class COMM_FTP_DELETE_FOLDER : public Command {
public:
    COMM_FTP_DELETE_FOLDER(std::string folder, std::string directory,
                           std::optional<std::int64_t> result = std::nullopt,
                           std::optional<std::int64_t> boardTick = std::nullopt);
    static COMM_FTP_DELETE_FOLDER fromJson(const Json& json);
    CommandTypes commandType() const override { return CommandTypes::COMM_FTP_DELETE_FOLDER; }
    // {"path", "dir", "r", "tick", "user"}.
    Json toJson() const override;

    std::string path;
    std::string dir;
};

// Deletes the `files` (names) of the folder `path`. The SD-card browser uploads its body as the
// file "/deleteFiles"; scene deletion and the voice recorder send it as a command.
class COMM_FTP_DELETE_FILES : public Command {
public:
    COMM_FTP_DELETE_FILES(std::string folder, std::vector<std::string> names);
    CommandTypes commandType() const override { return CommandTypes::COMM_FTP_DELETE_FILES; }
    // {"path", "files", "r", "tick", "user"}.
    Json toJson() const override;

    std::string path;
    std::vector<std::string> files;
};

// Moves the `files` (names) of the folder `src` to the folder `dest`; `path` stays "". Built
// empty and filled as the user copies and pastes; it only ever reaches the board as the body of
// the uploaded file "/moveFiles", never as a command.
class COMM_FTP_MOVE_FILES : public Command {
public:
    CommandTypes commandType() const override { return CommandTypes::COMM_FTP_MOVE_FILES; }
    // {"dest", "src", "path", "files", "r", "tick", "user"}.
    Json toJson() const override;

    std::string dest;
    std::string src;
    std::string path;
    std::vector<std::string> files;
};

} // namespace halvoro
