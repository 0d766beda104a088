#pragma once

#include "core/link/MessageOrigin.h"
#include "core/support/Json.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <string>

namespace halvoro {

class AppRoutes;
class AuthFlows;
class COMM_SYS_LOGIN;
class KnxDevice;
class FtpTransfers;
class KnxDeviceLink;
class MainService;
class ReceivedCommand;
class ServerGateway;
class Auth;
struct AppSettings;

// What the database and settings uploads of the session replies ask of the session: the
// one-time database update and the synchronisation (`flows`), the server settings
// (`mainService`), the shared items' boards (`server`), the first page and the firmware address.
struct BoardSessionServices {
    AuthFlows& flows;
    MainService& mainService;
    ServerGateway& server;
    AppRoutes& routes;
    const AppSettings& settings;
};

// Keeps each board's link state in step with the board's session replies (login, ping,
// reconnect, keep-alive, network devices) and hands search, time and location replies to the
// screens that asked for them.
//
// Anyone on the LAN can forge a legacy frame or a plain packet, so a board that holds keys takes
// changes of its address, link flags or blocking only from messages whose origin is
// authenticated; boards without keys keep believing plain messages, as they always did.
class AuthenticationManagement {
public:
    // Finds boards in `auth`'s account and acts on them through `link`; every part outlives it.
    AuthenticationManagement(const Auth& auth, KnxDeviceLink& link, FtpTransfers& transfers,
                             BoardSessionServices session)
        : auth_(auth), link_(link), transfers_(transfers), session_(session) {}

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

    // The database version a board that leads its building reports against the one the server
    // holds for it: an older one gets the database written, a newer one has the account
    // synchronised once per run. While the one-time update is due it is always written.
    void checkVersion(std::int64_t reportedDv, KnxDevice& board);
    // Writes the board database (or the board's preset one) to a board that leads its building
    // or carries a preset, 2 s from now; not while one is being written to it.
    void updateDevice(KnxDevice& board);
    // Writes the server settings to a board once per run, pointing its firmware downloads at
    // the firmware server; `done` runs when the transfer ended. Nothing without settings that
    // read, or with a settings version of 1 or less.
    void sendServerConfig(KnxDevice& board, std::function<void()> done);

private:
    void loginAccepted(KnxDevice& board, const COMM_SYS_LOGIN& login, const Json& reply,
                       const MessageOrigin& origin);
    void loginRefused(KnxDevice& board, const COMM_SYS_LOGIN& login, const MessageOrigin& origin);
    // For a board that reports an invalid certificate, unless its record was tried already.
    void startCertificate(KnxDevice& board);
    void markLinkedOverBroker(KnxDevice& board, const COMM_SYS_LOGIN& login,
                              const MessageOrigin& origin);
    void markLinkedLocally(KnxDevice& board, const MessageOrigin& origin);
    void uploadDatabase(KnxDevice& board);
    void sendDatabase(KnxDevice& board, const std::string& path, const QByteArray& bytes);

    const Auth& auth_;
    KnxDeviceLink& link_;
    FtpTransfers& transfers_;
    BoardSessionServices session_;
};

} // namespace halvoro
