#pragma once

#include "core/link/FtpData.h"
#include "core/protocol/CommandTypesFwd.h"
#include "core/support/Json.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvoro {

class Auth;
class BoardMessage;
class BoardMessageRouter;
class Clock;
class Command;
class CommandRouter;
class COMM_FTP_START;
class FtpChannel;
class KnxDevice;
struct FtpFrame;

// The running file transfers of the application, in the order they started: only a listed
// transfer is found by the boards' replies and chunks. A transfer is matched by its key and its
// board; keys are unique among running transfers. Every way a transfer ends (done, the board's
// refusal or failure, silence, removal) stops its timers, and every way but removal tells its
// caller. The application object owns the one list.
class FtpTransfers {
public:
    // Transfers reach their boards by uid through `auth` and send their control messages
    // through `router`; what boards send of them reaches the list through `messages`, with
    // which it registers its routes. Every part outlives the list.
    FtpTransfers(const Auth& auth, Clock& clock, CommandRouter& router,
                 BoardMessageRouter& messages, std::string_view boardKeySuffix);
    ~FtpTransfers();
    FtpTransfers(const FtpTransfers&) = delete;
    FtpTransfers& operator=(const FtpTransfers&) = delete;

    // --- starting
    static constexpr std::int64_t kFirstKey = 1000;
    static constexpr std::int64_t kLastKey = 9998;
    // A random key that no running transfer holds; none when all are taken.
    std::optional<std::int64_t> drawKey() const;
    // A transfer of `path` to the board with this uid is listed.
    bool existsBefore(const std::string& path, const std::string& boardUid) const;
    FtpData& add(FtpData::Setup setup);

    // --- what boards send (reached through the message router)
    // The board's COMM_FTP_START reply, on the transport path `channel`: opens the transfer, or
    // ends it at once when the board refused.
    void started(const COMM_FTP_START& reply, KnxDevice& board, FtpChannel& channel);
    // A file-data frame of the board: a write's window request or a read's chunk.
    void received(const FtpFrame& header, const QByteArray& frame, KnxDevice& board,
                  FtpChannel& channel);
    // The board's COMM_FTP_DONE, COMM_FTP_FAILED or COMM_FTP_ALREADY_EXIST, through its reply
    // dispatcher. Throws json::JsonReadError for a body without its keys.
    void onBoardReply(const KnxDevice& board, CommandTypes type, const Json& body);

    // --- ending
    void complete(FtpData& transfer, std::int64_t result);
    // A read whose last chunk arrived: the board is told, the caller gets the bytes.
    void completeRead(FtpData& transfer);
    void fail(FtpData& transfer, std::int64_t result);
    // Asks the board to give up a running upload of its database (the board is reached over
    // the internet now, where such an upload does not go on).
    void cancelDatabaseTransfer(const KnxDevice& board);
    // Drops every transfer but songs being played, without telling callers (the account was
    // read anew, and with it the boards).
    void removeAllButMusic();
    // Asks the board to give up the transfer of `path` and drops it, without telling its caller.
    void cancel(const std::string& path, const std::string& boardUid);
    // Drops the transfer of `path` to the board, without telling its caller.
    void remove(const std::string& path, const std::string& boardUid);

    const std::vector<std::shared_ptr<FtpData>>& list() const { return list_; }
    // A running transfer with this key and board; null when none.
    FtpData* find(std::int64_t key, const std::string& boardUid) const;

    Clock& clock() const { return clock_; }
    // The listed board with this uid; null when the account no longer has it.
    KnxDevice* board(const std::string& uid) const;
    // Sends a transfer's control message to its board through the router.
    void sendTo(const std::string& boardUid, const Command& command);
    void sendTo(KnxDevice& board, const Command& command);

private:
    void registerRoutes(BoardMessageRouter& messages);
    void startFtp(const BoardMessage& message, FtpChannel& channel);
    // A file-data frame (plain, or in the legacy enciphered form) of a known board.
    void readFtpData(const BoardMessage& message, FtpChannel& channel);
    // Unlists the transfer and stops its timers; the caller holds it while it tells its caller.
    std::shared_ptr<FtpData> take(FtpData& transfer);
    template <typename Keep> void removeUnless(Keep keep);
    void acceptReadChunk(FtpData& transfer, const FtpFrame& header, const QByteArray& frame,
                         KnxDevice& board, FtpChannel& channel);

    const Auth& auth_;
    Clock& clock_;
    CommandRouter& router_;
    // The key text of a board's legacy cipher is its uid and this suffix (unless it has a "pk").
    std::string boardKeySuffix_;
    std::vector<std::shared_ptr<FtpData>> list_;
};

} // namespace halvoro
