#pragma once

#include "core/link/MessageOrigin.h"
#include "core/model/board/ConnectionMode.h"
#include "core/protocol/CommandTypesFwd.h"
#include "core/support/Json.h"

#include <QHostAddress>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace halvoro {

class Auth;
class BoardMessageRouter;
class BoardSession;
class BoardSessions;
class Building;
class Clock;
class Command;
class CommandRouter;
class COMM_SYS_LOGIN;
class FtpTransfers;
class KnxDevice;
class MQTTServer;

// Logs in to the boards of the session and keeps each board's link: the login, broker login and
// keep-alive senders, what the boards answer to them (logins, pings, keep-alives, reconnect
// requests, the broker's session messages, the device lists), and the 5 s watchdog that lowers
// a path gone silent. It is the one writer of the boards' sessions besides the transports and
// the packet layer. What the services act on (a board's database version, a refused
// certificate, the device list a screen waits for) it tells as signals.
//
// Anyone on the LAN can forge a legacy frame or a plain packet, so a board that holds keys takes
// changes of its address, link flags or blocking only from messages whose origin is
// authenticated; boards without keys keep believing plain messages, as they always did.
class BoardLinkKeeper final : public QObject {
    Q_OBJECT
public:
    static constexpr int watchdogPeriodMs = 5000;

    struct Parts {
        const Auth& auth;
        BoardSessions& sessions;
        CommandRouter& router;
        Clock& clock;
        // Its replies reach it here.
        BoardMessageRouter& messages;
        // A board logged in to locally gives up a database upload that went through the broker.
        FtpTransfers& transfers;
        // Its connections log in to the boards once they are up; null without a broker.
        MQTTServer* broker;
    };

    explicit BoardLinkKeeper(Parts parts);
    ~BoardLinkKeeper() override;
    BoardLinkKeeper(const BoardLinkKeeper&) = delete;
    BoardLinkKeeper& operator=(const BoardLinkKeeper&) = delete;

    // --- sending; none fails towards the caller (a failure is logged)
    // Runs `task` with `board` after `delayMs` on the clock; dropped when the board is gone by
    // then.
    void runLater(KnxDevice& board, std::int64_t delayMs, std::function<void(KnxDevice&)> task);
    // Sends `command` to `board` through the router.
    void sendToSelf(KnxDevice& board, const Command& command,
                    std::optional<ConnectionMode> forcedTo = {});
    // Logs in to the board locally (at most once per 4 s), or over the broker with `fromMqtt`.
    void sendLogin(KnxDevice& board, bool fromMqtt = false);
    // Logs in again after the board refused a login: on either path no sooner than the local
    // spacing allows after the last login, so that a board that keeps refusing over the broker
    // is not asked in a loop.
    void resendLogin(KnxDevice& board, bool fromMqtt);
    // Logs in to the board's broker session (at most once per 3 s unless `ignoreTime`), and
    // 100 ms later sends the board login over the broker unless that path is already up.
    void sendMQTTLogin(KnxDevice& board, bool ignoreTime = false);
    // Asks the building's main board for every item's state and for its network devices, and
    // logs in to it over the links that are down. Nothing without a main board.
    void refreshAction(Building& building);
    // Logs in through the broker to every board that speaks through it, again 2 s later to
    // those still down.
    void sendLoginForAllDevices();

    // --- the watchdog
    // Steps every board of the session every 5 s on the clock, until stopped.
    void timerDisconnectStart();
    void timerDisconnectStop();
    // One step of one board: counts silence on both of its paths, lowers a path that stayed
    // silent, and asks the broker to keep a quiet board's connection at tick 8. A dependent
    // board that is no IP product follows its main board instead.
    void timerDisconnectTick(KnxDevice& board);

    // --- what the boards answer (reached through the message router)
    // COMM_SYS_LOGIN from `sender`: the board named by the reply's "boardId" is accepted or
    // refused.
    void handleLoginCommand(KnxDevice& sender, const Json& reply, const MessageOrigin& origin);
    // COMM_SYS_PING and COMM_DEVICE_LOCAL_UPDATE_PING.
    void handlePingCommand(KnxDevice& sender, const Json& reply, const MessageOrigin& origin);
    // COMM_SYS_EXTEND_CONNECTION over the LAN: the local link is alive. Throws for an
    // unreadable reply.
    void handleExtendConnectionCommand(KnxDevice& board, const Json& reply,
                                       const MessageOrigin& origin);
    // COMM_SYS_RECONNECT: both links go down and the board is logged in to again on the path
    // the request came on.
    void handleReconnectCommand(KnxDevice& board, const MessageOrigin& origin);
    // The session messages that only come through the broker (COMM_MQTT_LOGIN, _PING,
    // _RECONNECT, _EXTEND_CONNECTION, _USER_NOT_VALID, _DEVICE_NOT_VALID).
    void handleBrokerCommand(KnxDevice& board, CommandTypes type, const Json& reply,
                             const MessageOrigin& origin);
    // COMM_SYS_NET_DEVICES: the addresses of the reporting board's building's boards.
    void handleNetDevices(KnxDevice& board, const Json& reply, const MessageOrigin& origin);
    // COMM_SYS_DEVICES_INFO of a main board: each board's database version and how it is
    // reached. Throws for a board without building.
    void applyDevices(KnxDevice& reporter, const Json& body, const MessageOrigin& origin);
    // `board`, outside the account, answered a local search from `address`: the client sets it
    // up there (what carries a secret goes to that address alone), and what comes from there
    // is the board's while its record lives. Nothing for an address that is no board's own.
    void foundAt(KnxDevice& board, const QHostAddress& address);

Q_SIGNALS:
    // A board accepted a login (`boardUid`: the board the reply names).
    void loginAccepted(const std::string& boardUid);
    // A board that leads its building, or any board, reported its database version `dv` in a
    // login or ping: the services compare it with the server's.
    void versionReported(KnxDevice& board, std::int64_t dv);
    // A board's login says its certificate is not valid.
    void certificateInvalid(KnxDevice& board);
    // A board pinged while it updates its firmware.
    void localUpdatePinged(std::int64_t boardId, const Json& reply);
    // A main board's device list was applied.
    void devicesReported(KnxDevice& mainBoard);
    // A main board confirmed the rescue configuration of `board`.
    void rescueConfigApplied(KnxDevice& board);
    // A board confirmed the end of support staff's access.
    void supportCancelled(KnxDevice& board);

private:
    void registerRoutes(BoardMessageRouter& messages);
    void scheduleWatchdog();
    // True when the tick is handled by following the main board (or must end without effect).
    bool mirrorMainBoard(KnxDevice& board);
    void loginAcceptedBy(KnxDevice& board, const COMM_SYS_LOGIN& login, const Json& reply,
                         const MessageOrigin& origin);
    void loginRefusedBy(KnxDevice& board, const COMM_SYS_LOGIN& login, const MessageOrigin& origin);
    void markLinkedOverBroker(KnxDevice& board, const COMM_SYS_LOGIN& login,
                              const MessageOrigin& origin);
    void markLinkedLocally(KnxDevice& board, const MessageOrigin& origin);
    // A login or ping of the board came through the broker: that path is up, heard on the
    // connection it came on, and the board is linked.
    void raiseBrokerPath(BoardSession& session, const MessageOrigin& origin);
    // `reporter` says `board` is reachable locally at `address`.
    void linkAt(KnxDevice& board, const KnxDevice& reporter, const std::string& address,
                const MessageOrigin& origin);
    void markRescueConfigApplied(KnxDevice& board, const Json& body);

    Parts parts_;
    // Replaced at every start and dropped at stop, so that a pending step of an earlier run is
    // dropped; also expires with the keeper.
    std::shared_ptr<int> watchdogRun_;
};

} // namespace halvoro
