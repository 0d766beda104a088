#pragma once

#include "core/protocol/Command.h"

namespace halvoro {

// The end of a transfer, either way, and its cancellation: {"tag", "key", "r", "tick", "user"},
// the board's handle and the client's key of the transfer.
class FtpTransferCommand : public Command {
public:
    Json toJson() const override;

    std::int64_t tag = 0;
    std::int64_t key = 0;

protected:
    FtpTransferCommand(std::optional<std::int64_t> result, std::int64_t boardTag,
                       std::int64_t transferKey, std::optional<std::int64_t> boardTick);
    // Reads the required "tag" and "key" and the base keys. Throws json::JsonReadError for a
    // missing or mistyped one.
    template <typename T> static T read(const Json& json);
};

// The end of a transfer: from the board when a write completed, from the client when a read did.
class COMM_FTP_DONE : public FtpTransferCommand {
public:
    COMM_FTP_DONE(std::optional<std::int64_t> result, std::int64_t boardTag,
                  std::int64_t transferKey = 0, std::optional<std::int64_t> boardTick = {})
        : FtpTransferCommand(result, boardTag, transferKey, boardTick) {}
    static COMM_FTP_DONE fromJson(const Json& json);
    CommandTypes commandType() const override { return CommandTypes::COMM_FTP_DONE; }
};

// The board could not complete the transfer.
class COMM_FTP_FAILED : public FtpTransferCommand {
public:
    COMM_FTP_FAILED(std::optional<std::int64_t> result, std::int64_t boardTag,
                    std::int64_t transferKey = 0, std::optional<std::int64_t> boardTick = {})
        : FtpTransferCommand(result, boardTag, transferKey, boardTick) {}
    static COMM_FTP_FAILED fromJson(const Json& json);
    CommandTypes commandType() const override { return CommandTypes::COMM_FTP_FAILED; }
};

// The client gives a transfer up.
class COMM_FTP_CANCEL : public FtpTransferCommand {
public:
    COMM_FTP_CANCEL(std::int64_t boardTag, std::int64_t transferKey)
        : FtpTransferCommand(std::nullopt, boardTag, transferKey, std::nullopt) {}
    CommandTypes commandType() const override { return CommandTypes::COMM_FTP_CANCEL; }
};

} // namespace halvoro
