/*
 * Gives the messages that end a transfer one shared body and one shared parser. Each fromJson
 * hands its own type to read, which constructs it from the checked keys.
 */
#include "core/protocol/file/FtpTransferCommand.h"

#include "core/protocol/ReplyKeys.h"
#include "core/support/JsonRead.h"

namespace halvoro {

FtpTransferCommand::FtpTransferCommand(std::optional<std::int64_t> result, std::int64_t boardTag,
                                       std::int64_t transferKey,
                                       std::optional<std::int64_t> boardTick)
    : Command(result, boardTick), tag(boardTag), key(transferKey) {}

Json FtpTransferCommand::toJson() const {
    Json json{{"tag", tag}, {"key", key}};
    return appendBaseKeys(json);
}

// T needs a constructor taking result, tag, key and tick in that order. Being defined here, the
// template can be instantiated just by code in this source file.
template <typename T> T FtpTransferCommand::read(const Json& json) {
    const ReplyKeys keys = ReplyKeys::read(json);
    return T(keys.r, json::requiredInteger(json, "tag"), json::requiredInteger(json, "key"),
             keys.tick);
}

COMM_FTP_DONE COMM_FTP_DONE::fromJson(const Json& json) {
    return read<COMM_FTP_DONE>(json);
}

COMM_FTP_FAILED COMM_FTP_FAILED::fromJson(const Json& json) {
    return read<COMM_FTP_FAILED>(json);
}

} // namespace halvoro
