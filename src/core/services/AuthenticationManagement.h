#pragma once

#include "core/link/MessageOrigin.h"
#include "core/support/Json.h"

#include <cstdint>
#include <functional>
#include <string>

namespace halvoro {

class COMM_SYS_LOGIN;
class KnxDevice;
class FtpTransfers;
class KnxDeviceLink;
class ReceivedCommand;
class Auth;

// Keeps each board's link state in step with the board's session replies (login, ping,
// reconnect, keep-alive, network devices) and hands search, time and location replies to the
// screens that asked for them.
//
// Anyone on the LAN can forge a legacy frame or a plain packet, so a board that holds keys takes
// changes of its address, link flags or blocking only from messages whose origin is
// authenticated; boards without keys keep believing plain messages, as they always did.
class AuthenticationManagement {
public:
    // Finds boards in `session` and acts on them through `link`.
    AuthenticationManagement(const Auth& auth, KnxDeviceLink& link, FtpTransfers& transfers)
        : auth_(auth), link_(link), transfers_(transfers) {}

    // Slots that screens fill while they are open; an empty slot skips its reply.
    std::function<void(const Json&)> onSearchBoard;
    std::function<void(const std::string& boardId)> onLogin;
    std::function<void(const std::string& uid)> onDatabaseUpdated;
    std::function<void(const Json&)> onTime;
    std::function<void(const Json&)> onLocation;
    // Starts the board certificate service for a board that reports an invalid certificate;
    // filled by the main service. Empty: the request is logged and dropped.
    std::function<void(KnxDevice&)> prepareDeviceCert;

    // A session reply of `board` (the board the transport attributed the message to), by its
    // type. Every failure inside is logged and swallowed.
    void handleCommand(KnxDevice& board, const ReceivedCommand& command, const Json& reply,
                       const MessageOrigin& origin = {});

    // A session reply that only comes through the broker (COMM_MQTT_LOGIN, _PING, _RECONNECT,
    // _EXTEND_CONNECTION, _USER_NOT_VALID, _DEVICE_NOT_VALID), as its JSON text. Every failure
    // inside is logged and swallowed.
    void handleBrokerCommand(KnxDevice& board, const ReceivedCommand& command,
                             const std::string& text, const MessageOrigin& origin);

    // COMM_SYS_LOGIN from `sender`: the board named by the reply's "boardId" is accepted or
    // refused.
    void handleLoginCommand(KnxDevice& sender, const Json& reply, const MessageOrigin& origin);
    // COMM_SYS_PING and COMM_DEVICE_LOCAL_UPDATE_PING.
    void handlePingCommand(KnxDevice& board, const Json& reply, const MessageOrigin& origin);
    // COMM_SYS_EXTEND_CONNECTION: the local link is alive. Throws for an unreadable reply.
    void handleExtendConnectionCommand(KnxDevice& board, const Json& reply,
                                       const MessageOrigin& origin);
    // COMM_SYS_RECONNECT: both links go down and the board is logged in to again on the path
    // the request came on.
    void handleReconnectCommand(KnxDevice& board, const MessageOrigin& origin);
    // The same without a proof of origin: a board that holds keys ignores it.
    void handleReconnectCommand(KnxDevice& board, bool fromMqtt = false);
    // COMM_SYS_NET_DEVICES: the addresses of the reporting board's building's boards.
    void handleNetDevices(KnxDevice& board, const Json& reply, const MessageOrigin& origin);
    // COMM_SYS_GET_INFO: a board's identity report, matched to music players by name.
    void handleGetInfoCommand(const Json& reply);
    // COMM_SEARCH_BOARD: handed to `onSearchBoard`; dropped (logged) without one.
    void handleSearchBoardCommand(const Json& reply);

    // The database version a board reports against the one the server holds for it. The
    // database upload and the account synchronisation it leads to are not wired yet: the check
    // is logged and nothing else happens.
    void checkVersion(std::int64_t reportedDv, KnxDevice& board);

private:
    void loginAccepted(KnxDevice& board, const COMM_SYS_LOGIN& login, const Json& reply,
                       const MessageOrigin& origin);
    void loginRefused(KnxDevice& board, const COMM_SYS_LOGIN& login, const MessageOrigin& origin);
    // Once per board and run, for a board that reports an invalid certificate.
    void startCertificate(KnxDevice& board);
    void markLinkedOverBroker(KnxDevice& board, const COMM_SYS_LOGIN& login,
                              const MessageOrigin& origin);
    void markLinkedLocally(KnxDevice& board, const MessageOrigin& origin);

    const Auth& auth_;
    KnxDeviceLink& link_;
    FtpTransfers& transfers_;
};

} // namespace halvoro
