/*
 * Turns routed board messages and clock ticks into changes of the boards' sessions, and the
 * session state back into login and keep-alive commands. The constructor registers the routes, and
 * the handlers pass mayChangeLink before they raise or lower a path of a board in the account.
 * Commands leave through sendToSelf, which logs a failed send, and follow-ups wait in runLater,
 * which drops them once the board is gone. The login times in the session are shared: the senders
 * space their logins by them, and markLinkedLocally judges by them whether a reply answers the
 * client. The watchdog works against the handlers, lowering the paths they raised once a board has
 * been silent too long.
 */
#include "core/link/BoardLinkKeeper.h"

#include "core/link/BoardMessage.h"
#include "core/link/BoardMessageRouter.h"
#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/link/FtpTransfers.h"
#include "core/link/MQTTServer.h"
#include "core/link/MqttTopics.h"
#include "core/model/User.h"
#include "core/model/board/BoardLookup.h"
#include "core/model/board/CommandRouter.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/catalogue/Version.h"
#include "core/model/item/Item.h"
#include "core/model/session/Auth.h"
#include "core/protocol/bridge/COMM_BR_GET_ALL_ITEM_STATES.h"
#include "core/protocol/mqtt/COMM_MQTT_EXTEND_CONNECTION.h"
#include "core/protocol/mqtt/COMM_MQTT_LOGIN.h"
#include "core/protocol/mqtt/COMM_MQTT_PING.h"
#include "core/protocol/mqtt/COMM_MQTT_RECONNECT.h"
#include "core/protocol/system/COMM_SYS_EXTEND_CONNECTION.h"
#include "core/protocol/system/COMM_SYS_LOGIN.h"
#include "core/protocol/system/COMM_SYS_NET_DEVICES.h"
#include "core/protocol/system/COMM_SYS_PING.h"
#include "core/protocol/system/COMM_SYS_USER_PING.h"
#include "core/protocol/system/LoginLocation.h"
#include "core/support/AppLogger.h"
#include "core/support/AsciiText.h"
#include "core/support/Clock.h"
#include "core/support/JsonRead.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace halvoro {
namespace {

// Compared with whole seconds cut down by wholeSecondsSince: 3999 ms after the last login counts
// as 3 and is held back, 4000 ms counts as 4 and passes.
constexpr std::int64_t localLoginSpacingS = 4;
constexpr std::int64_t mqttLoginSpacingS = 3;
constexpr std::int64_t boardLoginAfterMqttLoginMs = 100;
// A board never logged in to counts as logged in to this long ago.
constexpr std::int64_t firstLoginAgeMs = 4000;
// Shorter than the broker login spacing (2 s against 3 s), so the repeat in sendLoginForAllDevices
// has to pass ignoreTime or it would be held back.
constexpr std::int64_t loginRepeatMs = 2000;
constexpr std::int64_t netDevicesAfterLoginMs = 3000;
// A login acceptance this soon after the client's own login is the board answering it.
constexpr std::int64_t loginAnswerWindowMs = 10000;
constexpr std::int64_t itemStatesAfterLoginMs = 1000;
// After a broker login that raised the broker link.
constexpr std::int64_t itemStatesAfterBrokerLoginMs = 3000;

// Where the board says its building stands, when it knows.
void takeLocation(Building& building, const std::optional<LoginLocation>& location) {
    // A reply without a valid position leaves the building's earlier location in place; nothing
    // here clears it.
    if (!location || location->valid != 1) return;
    building.location = GeoPoint{location->latitude, location->longitude};
    building.locationValid = true;
}

// The limit is exceeded, not reached: a count of 4 keeps the local path and 5 lowers it, which is
// about 25 s at the 5 s watchdog period.
constexpr int localSilentTicksLimit = 4;
// The keep-alive request goes out at a count of 8 and the broker path falls at 13, so the board
// has five ticks, about 25 s, to answer.
constexpr int extendConnectionAtTick = 8;
constexpr int serverSilentTicksLimit = 12;

// Marks an entry without a usable address. Qt parses this text into a non-null QHostAddress, so
// the null check in linkAt would let it through and callers compare the text first.
constexpr const char* noAddress = "0.0.0.0";

using Route = BoardMessageRouter::Route;
using Path = BoardMessageRouter::Path;
using Attribution = BoardMessageRouter::Attribution;

// Truncates towards zero. If nowMs lies before thenMs the result is zero or negative, which the
// spacing checks read as too soon.
std::int64_t wholeSecondsSince(std::int64_t thenMs, std::int64_t nowMs) {
    return (nowMs - thenMs) / 1000;
}

void logFailure(const char* what, const KnxDevice& board, const std::exception& error) {
    AppLogger::d(QStringLiteral("%1 of board %2 failed: %3")
                     .arg(QLatin1String(what))
                     .arg(board.id)
                     .arg(QString::fromUtf8(error.what())));
}

// A loosely typed flag: booleans, numbers (0 is false) and the texts "true", "false", "1" and
// "0" in any case and spacing; anything else reads as absent.
std::optional<bool> parseBoolean(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0;
    if (!value.is_string()) return std::nullopt;
    std::string text(trimAscii(value.get<std::string>()));
    // The cast to unsigned char in the lambda's parameter matters: std::tolower is undefined for
    // negative char values, which non-ASCII bytes can be. A text such as " TRUE " arrives here
    // trimmed and leaves as "true".
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

// Returns the first entry with this id and skips null entries. The pointer leads into `list` and
// is valid only as long as the list is.
const NetDevice* entryFor(const COMM_SYS_NET_DEVICES::List& list, std::int64_t id) {
    for (const auto& entry : list)
        if (entry && entry->id == id) return entry.get();
    return nullptr;
}

// Who may move a board: the board itself, or also its building's main board (the device lists).
enum class LinkAuthority { BoardItself, BoardOrItsMainBoard };

// Whether a message that `sender` sent, from `origin`, may change `target`'s address, link flags
// or blocking. A board without keys believes plain messages, as it always did. One that holds
// keys takes a change only from a message authenticated under its own keys, or, with
// `BoardOrItsMainBoard`, under those of its building's main board: anyone on the LAN can forge a
// legacy frame or a plain packet, and a board's keys vouch for that board alone. A refusal is
// logged.
bool mayChangeLink(BoardSessions& sessions, const KnxDevice& target, const KnxDevice& sender,
                   const MessageOrigin& origin,
                   LinkAuthority authority = LinkAuthority::BoardItself) {
    // The rule depends on the target's keys, not the sender's: a target that does not speak
    // encrypted packets accepts the change whatever the origin.
    if (!sessions.of(target).speaksEncryptedPacket()) return true;
    // The sender is compared by record, the main board by id within the same building record. With
    // deviceId 3 and a target board 7 that holds keys, an authenticated device list from board 3
    // may move board 7, one from board 5 may not, and a login or ping from board 3 may not either,
    // because those use BoardItself.
    const bool vouched =
        &sender == &target ||
        (authority == LinkAuthority::BoardOrItsMainBoard && sender.building &&
         sender.building == target.building && sender.id == sender.building->deviceId);
    if (origin.authenticated && vouched) return true;
    AppLogger::d(QStringLiteral("board %1: link change by %2 board %3 ignored")
                     .arg(target.id)
                     .arg(QLatin1String(origin.authenticated ? "another" : "an unauthenticated"))
                     .arg(sender.id));
    return false;
}

// For callers that cannot work without a building: the exception either ends in their own catch
// and is logged, or passes to whoever called them.
Building& requireBuilding(const KnxDevice& board) {
    if (!board.building) throw std::logic_error("board has no building");
    return *board.building;
}

} // namespace

// The parts are references and a plain pointer, so what they name must outlive the keeper. The
// routes capture `this` and the destructor does not take them back, so messages must have stopped
// arriving before the keeper is destroyed.
BoardLinkKeeper::BoardLinkKeeper(Parts parts) : parts_(parts) {
    registerRoutes(parts_.messages);
    if (parts_.broker)
        connect(parts_.broker, &MQTTServer::brokerConnected, this,
                &BoardLinkKeeper::sendLoginForAllDevices);
}

BoardLinkKeeper::~BoardLinkKeeper() = default;

// Binds each command type to its handler. The lambdas dereference message.board() without a check,
// so they count on the router to call them only with a board.
void BoardLinkKeeper::registerRoutes(BoardMessageRouter& messages) {
    using T = CommandTypes;
    // Shared by the login, ping and LAN keep-alive routes: the message is attributed by the board
    // id it carries and does not go on to the items.
    const Route session{.reachesItems = false, .attribution = Attribution::ByBoardId};
    messages.handle(T::COMM_SYS_LOGIN, session, [this](const BoardMessage& message) {
        handleLoginCommand(*message.board(), message.json(), message.origin());
    });
    messages.handle(T::COMM_SYS_PING, session, [this](const BoardMessage& message) {
        handlePingCommand(*message.board(), message.json(), message.origin());
    });
    // Over the broker these two are only board replies: the LAN path is not theirs to raise.
    Route lanSession = session;
    lanSession.path = Path::LanOnly;
    messages.handle(T::COMM_DEVICE_LOCAL_UPDATE_PING, lanSession,
                    [this](const BoardMessage& message) {
                        // Emitted before the ping is parsed or checked, so listeners hear of it
                        // even when handlePingCommand then ignores the ping.
                        Q_EMIT localUpdatePinged(message.board()->id, message.json());
                        handlePingCommand(*message.board(), message.json(), message.origin());
                    });
    messages.handle(T::COMM_SYS_EXTEND_CONNECTION, lanSession, [this](const BoardMessage& message) {
        handleExtendConnectionCommand(*message.board(), message.json(), message.origin());
    });
    messages.handle(T::COMM_SYS_RECONNECT, {.reachesItems = false},
                    [this](const BoardMessage& message) {
                        handleReconnectCommand(*message.board(), message.origin());
                    });
    // These six types share one handler, which tells them apart by message.type(). A new broker
    // session message needs an entry here and a case in handleBrokerCommand.
    for (const T type : {T::COMM_MQTT_LOGIN, T::COMM_MQTT_PING, T::COMM_MQTT_RECONNECT,
                         T::COMM_MQTT_EXTEND_CONNECTION, T::COMM_MQTT_USER_NOT_VALID,
                         T::COMM_MQTT_DEVICE_NOT_VALID})
        messages.handle(type, {.path = Path::BrokerOnly, .reachesItems = false},
                        [this](const BoardMessage& message) {
                            handleBrokerCommand(*message.board(), message.type(), message.json(),
                                                message.origin());
                        });
    messages.handle(T::COMM_SYS_NET_DEVICES, {}, [this](const BoardMessage& message) {
        handleNetDevices(*message.board(), message.json(), message.origin());
    });
    messages.handle(T::COMM_SYS_DEVICES_INFO, {}, [this](const BoardMessage& message) {
        applyDevices(*message.board(), message.json(), message.origin());
    });
    messages.handle(T::COMM_SYS_SET_RESCUE_CONFIG, {}, [this](const BoardMessage& message) {
        markRescueConfigApplied(*message.board(), message.json());
    });
    messages.handle(T::COMM_SYS_CANCEL_SUPPORT, {}, [this](const BoardMessage& message) {
        // The screen that waits may be closing: its failure does not keep the items from the
        // reply.
        try {
            Q_EMIT supportCancelled(*message.board());
        } catch (const std::exception& error) {
            logFailure("end of support", *message.board(), error);
        }
    });
}

// --- sending

void BoardLinkKeeper::runLater(KnxDevice& board, std::int64_t delayMs,
                               std::function<void(KnxDevice&)> task) {
    // The task holds the board by reference, so this weak pointer is what tells whether the
    // reference may still be used; it has to be tested before anything touches the board. Only the
    // board's life is watched: tasks that capture `this` need the keeper to live until the clock
    // has run them.
    std::weak_ptr<const int> alive = board.lifetime();
    parts_.clock.singleShot(delayMs, [&board, alive, task = std::move(task)] {
        if (alive.expired()) return;
        // The clock calls this with no caller of ours above it, so a failure is logged here
        // instead of passing into the clock.
        try {
            task(board);
        } catch (const std::exception& error) {
            logFailure("delayed work", board, error);
        }
    });
}

// Callers get no sign of a failed send. They carry on as if the command had left, which is why
// sendLogin records its time even when the router threw.
void BoardLinkKeeper::sendToSelf(KnxDevice& board, const Command& command,
                                 std::optional<ConnectionMode> forcedTo) {
    try {
        parts_.router.send(command, &board, forcedTo);
    } catch (const std::exception& error) {
        logFailure("sending", board, error);
    }
}

void BoardLinkKeeper::sendLogin(KnxDevice& board, bool fromMqtt) {
    try {
        BoardSession& session = parts_.sessions.of(board);
        const std::int64_t now = parts_.clock.nowMs();
        auto& lastLoginAtMs = session.lastLoginAtMs();
        // The first login must not be held back: with now = 10000 the stored time becomes 6000,
        // the age is 4 whole seconds, and 4 < 4 is false.
        if (!lastLoginAtMs) lastLoginAtMs = now - firstLoginAgeMs;
        // Stays false for a local login, so a leading board is always asked locally once the
        // spacing allows it. Over the broker either path being up is enough to skip it.
        const bool connectedOnPath = fromMqtt && (session.localUp() || session.brokerUp());
        // Only local logins are spaced here. A broker login passes at any time, and resendLogin
        // adds its own check for that reason.
        if (!fromMqtt && wholeSecondsSince(*lastLoginAtMs, now) < localLoginSpacingS) return;
        const Building* building = board.building;
        if (!building) throw std::logic_error("no building");
        // A board that does not lead its building is judged by its local path alone, on both
        // routes: if that is down a login is sent, even over the broker while the broker path is
        // up.
        const bool due = board.leadsItsBuilding() ? !connectedOnPath : !session.localUp();
        if (due) {
            const auto& user = parts_.auth.user;
            if (!user) throw std::logic_error("nobody is signed in");
            const COMM_SYS_LOGIN login(building->usersVersion, board.uid,
                                       parts_.auth.deviceUserId(), building->isAdmin, user->mobile,
                                       building->id);
            sendToSelf(board, login, fromMqtt ? ConnectionMode::Internet : ConnectionMode::Local);
        }
        // Recorded also when no login was due, so a skipped call starts the local spacing again.
        // The throws above jump past this line, so a call that failed for want of a user or
        // building can be repeated at once.
        lastLoginAtMs = now;
    } catch (const std::exception& error) {
        logFailure("login", board, error);
    }
}

void BoardLinkKeeper::resendLogin(KnxDevice& board, bool fromMqtt) {
    // Reads the time that sendLogin wrote. A refusal that arrives 1 s after the login is dropped
    // and nothing is scheduled in its place; one that arrives after 5 s leads to a new login. A
    // board never logged in to has no time and passes.
    const auto& lastLoginAtMs = parts_.sessions.of(board).lastLoginAtMs();
    if (lastLoginAtMs &&
        wholeSecondsSince(*lastLoginAtMs, parts_.clock.nowMs()) < localLoginSpacingS) {
        AppLogger::d(
            QStringLiteral("board %1 refused a login; not asked again so soon").arg(board.id));
        return;
    }
    sendLogin(board, fromMqtt);
}

void BoardLinkKeeper::sendMQTTLogin(KnxDevice& board, bool ignoreTime) {
    // Scheduled ahead of the spacing check, so the board login follows even when the broker login
    // below is held back. Whether it is still due is decided by sendLogin 100 ms later, from the
    // path state at that moment.
    runLater(board, boardLoginAfterMqttLoginMs, [this](KnxDevice& self) { sendLogin(self, true); });
    try {
        const std::int64_t now = parts_.clock.nowMs();
        auto& lastAtMs = parts_.sessions.of(board).lastBrokerLoginAtMs();
        if (!lastAtMs) lastAtMs = now - firstLoginAgeMs;
        if (!ignoreTime && wholeSecondsSince(*lastAtMs, now) < mqttLoginSpacingS) return;
        // Recorded before the leading check: a dependent board gets no broker login of its own,
        // yet its spacing runs all the same.
        lastAtMs = now;
        if (!board.leadsItsBuilding()) return;
        const COMM_MQTT_LOGIN login(board.dv, parts_.auth.deviceUserId(),
                                    board.building->usersVersion);
        sendToSelf(board, login, ConnectionMode::Internet);
    } catch (const std::exception& error) {
        logFailure("broker login", board, error);
    }
}

void BoardLinkKeeper::refreshAction(Building& building) {
    KnxDevice* main = building.getDevice();
    if (!main) return;
    sendToSelf(*main, COMM_BR_GET_ALL_ITEM_STATES());
    sendToSelf(*main, COMM_SYS_NET_DEVICES(), ConnectionMode::Local);
    // Each login reads the mode afresh: the first may already have changed it.
    const BoardSession& session = parts_.sessions.of(*main);
    // Mode Local skips the local login and mode Internet the broker one; any other mode runs both.
    // The spacing of each sender still applies, so repeated refreshes do not flood the board.
    if (session.connectionMode() != ConnectionMode::Local) sendLogin(*main);
    if (session.connectionMode() != ConnectionMode::Internet) sendMQTTLogin(*main);
}

void BoardLinkKeeper::sendLoginForAllDevices() {
    // The shared pointer is copied so that the user record stays alive through the loop even if a
    // send leads to another account record.
    const auto user = parts_.auth.user;
    if (!user) return;
    for (const auto& board : user->devices()) {
        if (!board || !MqttTopics::speaksThroughBroker(*board)) continue;
        if (!parts_.sessions.of(*board).brokerUp()) sendMQTTLogin(*board, true);
        // Scheduled for a board that is already up as well: the state is read again when the 2 s
        // are over, so a path lost in the meantime is also caught.
        runLater(*board, loginRepeatMs, [this](KnxDevice& self) {
            if (!parts_.sessions.of(self).brokerUp()) sendMQTTLogin(self, true);
        });
    }
}

// --- the watchdog

void BoardLinkKeeper::timerDisconnectStart() {
    // Assigning a new token releases the old one, so a second start ends the earlier chain of
    // steps and never leaves two running.
    watchdogRun_ = std::make_shared<int>(0);
    scheduleWatchdog();
}

void BoardLinkKeeper::timerDisconnectStop() {
    watchdogRun_.reset();
}

void BoardLinkKeeper::scheduleWatchdog() {
    // The pending step holds the token weakly. If it held a shared pointer, stopping the watchdog
    // or destroying the keeper could not end the chain.
    std::weak_ptr<int> run = watchdogRun_;
    parts_.clock.singleShot(watchdogPeriodMs, [this, run] {
        // Must come before any use of `this`: the token dies with the keeper, so an expired one
        // may mean that the keeper is gone.
        if (run.expired()) return;
        // A copy: a step may lead to a new account record.
        const std::shared_ptr<User> user = parts_.auth.user;
        if (user)
            for (const auto& board : user->devices())
                if (board) timerDisconnectTick(*board);
        // Tested again because the ticks may have stopped or restarted the watchdog. After a
        // restart a new chain is already scheduled, and this one must end.
        if (!run.expired()) scheduleWatchdog();
    });
}

bool BoardLinkKeeper::mirrorMainBoard(KnxDevice& board) {
    const Building* building = board.building;
    // A main board, or a board whose building names none, has nothing to follow and counts its own
    // silence.
    if (!building || building->deviceId == 0 || building->deviceId == board.id) return false;
    const Version* version = board.getVersion();
    // Without a version it is unknown whether the board speaks IP itself, so the tick ends here
    // with its paths unchanged. A main board that cannot be found below ends the tick the same
    // way.
    if (!version) return true;
    if (version->speaksIp()) return false;
    const KnxDevice* main = board.mainBoard();
    if (!main) return true;
    const BoardSession& mainSession = parts_.sessions.of(*main);
    BoardSession& session = parts_.sessions.of(board);
    // The main board's local path helps only if this board has an address of its own; the broker
    // path is taken over as it is. With the main board up on both paths and no address here, the
    // result is local down, broker up.
    session.setLocalUp(mainSession.localUp() && !session.address().isNull());
    session.setBrokerUp(mainSession.brokerUp());
    return true;
}

void BoardLinkKeeper::timerDisconnectTick(KnxDevice& board) {
    try {
        // A board that follows its main board returns before countSilence, so its own silence has
        // no part in its link state.
        if (mirrorMainBoard(board)) return;
        BoardSession& session = parts_.sessions.of(board);
        session.countSilence();
        if (session.localSilentTicks() > localSilentTicksLimit && session.localUp())
            session.setLocalUp(false);
        // The broadcast address reaches no single board, so a local path is not kept up on it.
        if (session.address() == QHostAddress(QHostAddress::Broadcast) && session.localUp())
            session.setLocalUp(false);
        const bool dependent = board.deviceMode == DeviceMode::Dependent;
        // The test is for equality, so the request goes out when the count is exactly 8 and is not
        // repeated at 9 to 12. It is skipped while the local path is up; the broker path may then
        // still fall at 13.
        if (session.serverSilentTicks() == extendConnectionAtTick && !dependent &&
            !session.localUp())
            sendToSelf(board, COMM_MQTT_EXTEND_CONNECTION(), ConnectionMode::Internet);
        if (session.serverSilentTicks() > serverSilentTicksLimit && !dependent)
            session.setBrokerUp(false);
    } catch (const std::exception& error) {
        logFailure("watchdog tick", board, error);
    }
}

// --- logins

void BoardLinkKeeper::handleLoginCommand(KnxDevice& sender, const Json& reply,
                                         const MessageOrigin& origin) {
    try {
        const COMM_SYS_LOGIN login = COMM_SYS_LOGIN::fromJson(reply);
        // Only 0 (accepted) and the refusals 5 and 6 are acted on; another result changes nothing,
        // not even the blocking.
        if (login.r != 0 && login.r != 5 && login.r != 6) return;
        // The board the reply names may differ from the sender. mayChangeLink is called with
        // BoardItself, so a named board that holds keys takes the result only when it is itself
        // the authenticated sender.
        KnxDevice* board = parts_.auth.findDevice(login.boardId);
        if (board && !mayChangeLink(parts_.sessions, *board, sender, origin)) return;
        if (login.r == 0) {
            // Emitted also for a uid that the account does not know; only the session changes need
            // a board record.
            Q_EMIT loginAccepted(login.boardId);
            if (board) loginAcceptedBy(*board, login, reply, origin);
        } else if (board) {
            loginRefusedBy(*board, login, origin);
        }
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("login reply dropped: %1").arg(error.what()));
    }
}

void BoardLinkKeeper::markLinkedOverBroker(KnxDevice& board, const COMM_SYS_LOGIN& login,
                                           const MessageOrigin& origin) {
    BoardSession& session = parts_.sessions.of(board);
    session.setBlocked(false);
    raiseBrokerPath(session, origin);
    session.setBoardTick(login.tick, parts_.clock.nowMs());
}

void BoardLinkKeeper::markLinkedLocally(KnxDevice& board, const MessageOrigin& origin) {
    BoardSession& session = parts_.sessions.of(board);
    if (!session.localUp()) session.setLocalUp(true);
    session.setLoginAccepted(true);
    session.heardLocally();
    if (!origin.sender.isNull()) {
        // Present once sendLogin has run for this board. With a login at 50000, an acceptance at
        // 60000 still counts as its answer and one at 60001 does not.
        const auto& askedAtMs = session.lastLoginAtMs();
        const bool answersTheClient =
            askedAtMs && parts_.clock.nowMs() - *askedAtMs <= loginAnswerWindowMs;
        // Either proof is enough to confirm the sender's address. Without one the address is only
        // set, since an unasked plain acceptance does not show that it comes from the board.
        if (origin.authenticated || answersTheClient)
            session.confirmBoardAddress(origin.sender);
        else
            session.setBoardAddress(origin.sender);
    }
    runLater(board, netDevicesAfterLoginMs,
             [this](KnxDevice& self) { sendToSelf(self, COMM_SYS_NET_DEVICES()); });
}

void BoardLinkKeeper::loginAcceptedBy(KnxDevice& board, const COMM_SYS_LOGIN& login,
                                      const Json& reply, const MessageOrigin& origin) {
    BoardSession& session = parts_.sessions.of(board);
    // The mode is read before the two helpers below raise a path, so it is the mode the board had
    // before this login.
    if (session.connectionMode() == ConnectionMode::Internet)
        parts_.transfers.cancelDatabaseTransfer(board);
    if (session.blocked()) session.setBlocked(false);
    if (origin.fromMqtt)
        markLinkedOverBroker(board, login, origin);
    else
        markLinkedLocally(board, origin);
    BoardReport& report = session.reportToFill();
    report.sv = login.sv;
    report.dv = login.dv;
    if (Building* building = board.building) {
        building->uv = login.uv;
        takeLocation(*building, login.location);
    }
    // A reply without the key keeps the earlier value in the report; a present value other than 1
    // sets it to false.
    if (const Json* linked = json::find(reply, "isLinked")) report.isLinked = *linked == 1;
    runLater(board, itemStatesAfterLoginMs,
             [this](KnxDevice& self) { sendToSelf(self, COMM_BR_GET_ALL_ITEM_STATES()); });
    const Json* certValid = json::find(reply, "certValid");
    // The comparison is with an optional: an unreadable value gives nullopt, which is not equal to
    // false, so only a clear "no" raises the signal. Writing `!parseBoolean(...)` instead would
    // report unreadable values as invalid certificates.
    if (certValid && parseBoolean(*certValid) == false) Q_EMIT certificateInvalid(board);
    Q_EMIT versionReported(board, login.dv);
}

void BoardLinkKeeper::loginRefusedBy(KnxDevice& board, const COMM_SYS_LOGIN& login,
                                     const MessageOrigin& origin) {
    BoardSession& session = parts_.sessions.of(board);
    if (login.r == 6 && !origin.sender.isNull()) session.setBoardAddress(origin.sender);
    session.setBlocked(true);
    const std::int64_t serverUsersVersion = board.building ? board.building->usersVersion : 0;
    // An older users list on the board is refreshed by the next login; a plain refusal (5)
    // also withdraws the local login.
    if (login.uv < serverUsersVersion) {
        resendLogin(board, origin.fromMqtt);
    } else if (login.r == 5) {
        session.setLoginAccepted(false);
        resendLogin(board, origin.fromMqtt);
    }
}

// --- pings, keep-alives, reconnect requests

void BoardLinkKeeper::handlePingCommand(KnxDevice& sender, const Json& reply,
                                        const MessageOrigin& origin) {
    try {
        const COMM_SYS_PING ping = COMM_SYS_PING::fromJson(reply);
        // The sender's own uid is matched first and spares the search; any other uid has to be
        // found in the account.
        KnxDevice* board =
            ping.boardId == sender.uid ? &sender : parts_.auth.findDevice(ping.boardId);
        if (!board || ping.r != 0 || !mayChangeLink(parts_.sessions, *board, sender, origin))
            return;
        BoardSession& session = parts_.sessions.of(*board);
        // A pending request for a new login takes the place of the whole ping: nothing from it is
        // recorded and the login goes out on the path the ping came on.
        if (session.takeNewLoginRequest()) return sendLogin(*board, origin.fromMqtt);
        // Read before the session is changed below, so the answer depends on the broker path as
        // the ping found it.
        const bool answerOverBroker = origin.fromMqtt && session.brokerUp();
        if (origin.fromMqtt)
            session.heardOverBroker({});
        else
            session.heardLocally();
        // A local ping raises the path only for a board that has accepted a login. After result 5
        // withdrew the acceptance, the path stays down here and the check further below sends a
        // login instead.
        if (!origin.fromMqtt && !session.localUp() && session.loginAccepted())
            session.setLocalUp(true);
        BoardReport& report = session.reportToFill();
        // A LAN ping leaves connType and signal as the last broker message reported them.
        if (origin.fromMqtt) {
            report.connType = ping.connType;
            report.signal = ping.signal;
        }
        report.dv = ping.dv;
        if (!origin.sender.isNull()) session.setBoardAddress(origin.sender);
        if (const Json* linked = json::find(reply, "isLinked")) report.isLinked = *linked == 1;
        if (board->building) board->building->uv = ping.uv;
        const bool pathUp = origin.fromMqtt ? session.brokerUp() : session.localUp();
        if (!pathUp) sendLogin(*board, origin.fromMqtt);
        if (answerOverBroker) sendToSelf(*board, COMM_SYS_USER_PING(), ConnectionMode::Internet);
        // A dependent board answers through its main board: the path it came on is up.
        if (board->building && board->building->deviceId != 0 && !board->leadsItsBuilding()) {
            if (origin.fromMqtt)
                session.setBrokerUp(true);
            else
                session.setLocalUp(true);
        }
        Q_EMIT versionReported(*board, ping.dv);
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("ping dropped: %1").arg(error.what()));
    }
}

void BoardLinkKeeper::handleExtendConnectionCommand(KnxDevice& board, const Json& reply,
                                                    const MessageOrigin& origin) {
    // A reply that cannot be parsed throws from here to the caller, as no catch surrounds it,
    // unlike in the login and ping handlers.
    if (COMM_SYS_EXTEND_CONNECTION::fromJson(reply).r != 0) return;
    KnxDevice* target = parts_.auth.findDevice(board.uid);
    if (!target || !mayChangeLink(parts_.sessions, *target, board, origin)) return;
    BoardSession& session = parts_.sessions.of(*target);
    session.heardLocally();
    if (!session.localUp()) session.setLocalUp(true);
}

void BoardLinkKeeper::handleReconnectCommand(KnxDevice& board, const MessageOrigin& origin) {
    if (!mayChangeLink(parts_.sessions, board, board, origin)) return;
    BoardSession& session = parts_.sessions.of(board);
    // Both paths go down before the login because sendLogin skips a board whose path is up. On the
    // LAN the 4 s spacing still holds, so a request soon after a login lowers the paths but sends
    // nothing.
    session.setLocalUp(false);
    session.setBrokerUp(false);
    sendLogin(board, origin.fromMqtt);
}

// --- the broker's session messages

void BoardLinkKeeper::raiseBrokerPath(BoardSession& session, const MessageOrigin& origin) {
    if (!session.brokerUp()) session.setBrokerUp(true);
    session.heardOverBroker(origin.mqttConnection);
    session.reportToFill().isLinked = true;
}

void BoardLinkKeeper::handleBrokerCommand(KnxDevice& board, CommandTypes type, const Json& reply,
                                          const MessageOrigin& origin) {
    try {
        if (!mayChangeLink(parts_.sessions, board, board, origin)) return;
        BoardSession& session = parts_.sessions.of(board);
        BoardReport& report = session.reportToFill();
        const std::int64_t now = parts_.clock.nowMs();
        switch (type) {
        case CommandTypes::COMM_MQTT_LOGIN: {
            const COMM_MQTT_LOGIN login = COMM_MQTT_LOGIN::fromJson(reply);
            if (login.r != 0) return;
            // Read before raiseBrokerPath changes it: only the login that raised the path asks for
            // the item states, and a repeated one does not.
            const bool wasUp = session.brokerUp();
            session.setBlocked(false);
            raiseBrokerPath(session, origin);
            session.setBoardTick(login.tick, now);
            report.sv = login.sv;
            report.dv = login.dv;
            // The board's own users version: the server's (`usersVersion`) is what the next
            // login offers, and a board that holds an older one is logged in again.
            if (Building* building = board.building) {
                building->uv = login.uv;
                takeLocation(*building, login.location);
            }
            if (!wasUp)
                runLater(board, itemStatesAfterBrokerLoginMs, [this](KnxDevice& self) {
                    sendToSelf(self, COMM_BR_GET_ALL_ITEM_STATES());
                });
            Q_EMIT versionReported(board, login.dv);
            return;
        }
        case CommandTypes::COMM_MQTT_PING: {
            const COMM_MQTT_PING ping = COMM_MQTT_PING::fromJson(reply);
            if (ping.r != 0) return;
            if (session.takeNewLoginRequest()) return sendMQTTLogin(board, true);
            // Also read before the path is raised, since afterwards it could no longer be true. A
            // ping from a leading board that was down on both paths starts a broker login.
            const bool neitherUp = !session.localUp() && !session.brokerUp();
            report.connType = ping.connType;
            report.signal = ping.signal;
            session.setBoardTick(ping.tick, now);
            report.dv = ping.dv;
            if (board.building) board.building->uv = ping.uv;
            raiseBrokerPath(session, origin);
            if (neitherUp && board.leadsItsBuilding()) sendMQTTLogin(board);
            Q_EMIT versionReported(board, ping.dv);
            return;
        }
        case CommandTypes::COMM_MQTT_RECONNECT: {
            const COMM_MQTT_RECONNECT reconnect = COMM_MQTT_RECONNECT::fromJson(reply);
            if (reconnect.r != 0) return;
            session.setBoardTick(reconnect.tick, now);
            // A dependent board has only its tick recorded; its paths are left alone and no login
            // follows.
            if (!board.leadsItsBuilding()) return;
            session.setBrokerUp(false);
            report.isLinked = true;
            // Called without ignoreTime, so frequent reconnect requests lead to at most one broker
            // login per 3 s.
            return sendMQTTLogin(board);
        }
        case CommandTypes::COMM_MQTT_EXTEND_CONNECTION: {
            const COMM_MQTT_EXTEND_CONNECTION extend = COMM_MQTT_EXTEND_CONNECTION::fromJson(reply);
            if (extend.r != 0) return;
            // Records the sign of life and clears the blocking, but does not go through
            // raiseBrokerPath as a login or ping does.
            session.heardOverBroker({});
            session.setBlocked(false);
            session.setBoardTick(extend.tick, now);
            report.isLinked = true;
            return;
        }
        case CommandTypes::COMM_MQTT_USER_NOT_VALID:
        case CommandTypes::COMM_MQTT_DEVICE_NOT_VALID:
            // The body is not read for these two: their arrival alone blocks the board. An
            // accepted login or an answered keep-alive clears it again.
            return session.setBlocked(true);
        default:
            return;
        }
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("board %1: broker session reply dropped: %2")
                         .arg(board.id)
                         .arg(error.what()));
    }
}

// --- device lists

void BoardLinkKeeper::linkAt(KnxDevice& board, const KnxDevice& reporter,
                             const std::string& address, const MessageOrigin& origin) {
    const QHostAddress ip(QString::fromStdString(address));
    if (ip.isNull()) {
        AppLogger::d(QStringLiteral("board %1: unreadable address ignored").arg(board.id));
        return;
    }
    // Device lists are the one case where the main board may speak for another board, hence the
    // wider authority.
    if (!mayChangeLink(parts_.sessions, board, reporter, origin,
                       LinkAuthority::BoardOrItsMainBoard))
        return;
    BoardSession& session = parts_.sessions.of(board);
    session.setBoardAddress(ip);
    session.setLocalUp(true);
}

void BoardLinkKeeper::handleNetDevices(KnxDevice& board, const Json& reply,
                                       const MessageOrigin& origin) {
    try {
        const COMM_SYS_NET_DEVICES devices = COMM_SYS_NET_DEVICES::fromJson(reply);
        if (devices.r != 0) return;
        const KnxDevice* reporter = parts_.auth.findDevice(board.uid);
        if (!reporter || !reporter->building) return;
        Building& building = *reporter->building;
        if (devices.netDevices) {
            for (const auto& known : building.devices) {
                if (!known) continue;
                // There are three cases: no entry may clear the address, an entry with noAddress
                // changes nothing, and an entry with an address links the board there. If the
                // reply has no list at all, no board is touched.
                const NetDevice* entry = entryFor(*devices.netDevices, known->id);
                if (!entry) {
                    // Only a list that verified may take a board's address away: anyone can
                    // send one that leaves a board out.
                    if (origin.authenticated &&
                        mayChangeLink(parts_.sessions, *known, *reporter, origin,
                                      LinkAuthority::BoardOrItsMainBoard))
                        parts_.sessions.of(*known).setBoardAddress(QHostAddress());
                } else if (entry->ip != noAddress) {
                    linkAt(*known, *reporter, entry->ip, origin);
                }
            }
        }
        if (devices.netItems) {
            for (const auto& item : building.items()) {
                if (!item) continue;
                const NetDevice* entry = entryFor(*devices.netItems, item->id);
                if (!entry || entry->ip == noAddress) continue;
                // An item's address is credited to the board that carries it. If two items of one
                // board report different addresses, the later one in the building's order stays.
                if (KnxDevice* carrier = findBoard(building, item->deviceId))
                    linkAt(*carrier, *reporter, entry->ip, origin);
            }
        }
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("network devices reply dropped: %1").arg(error.what()));
    }
}

void BoardLinkKeeper::applyDevices(KnxDevice& reporter, const Json& body,
                                   const MessageOrigin& origin) {
    const Json* devices = json::find(body, "devices");
    if (!devices) return;
    if (!devices->is_array()) json::wrongType("devices", "a list");
    // Outside the try below, so a reporter without a building makes the whole call fail, while a
    // bad entry costs only itself.
    const Building& home = requireBuilding(reporter);
    for (const Json& entry : *devices) {
        try {
            if (!json::find(entry, "id") || !json::find(entry, "dv")) continue;
            KnxDevice* board = findBoard(home, json::requiredInteger(entry, "id"));
            if (!board) continue;
            BoardSession& session = parts_.sessions.of(*board);
            BoardReport& report = session.reportToFill();
            const std::int64_t dv = json::requiredInteger(entry, "dv");
            // Stored before the address is read: an entry with an unreadable address still updates
            // the version and keeps the viaMainBoard value chosen just below.
            report.dv = dv;
            const bool main = board->id == home.deviceId;
            // For example, dv 0 without an address gives NotConnected, dv 12 without one gives
            // Wire, and any dv with a readable address ends as Local. The main board cannot be
            // reached through itself, so without an address it is NotConnected.
            report.viaMainBoard =
                dv == 0 || main ? ConnectionMode::NotConnected : ConnectionMode::Wire;
            if (const Json* ip = json::find(entry, "ip")) {
                const QHostAddress address(QString::fromStdString(ip->get<std::string>()));
                if (address.isNull()) throw json::JsonReadError("unreadable address");
                if (mayChangeLink(parts_.sessions, *board, reporter, origin,
                                  LinkAuthority::BoardOrItsMainBoard))
                    session.setBoardAddress(address);
                // Set even when mayChangeLink refused the address: this reports how the main board
                // reaches the board, while the session address is where the client itself sends.
                report.viaMainBoard = ConnectionMode::Local;
            }
        } catch (const std::exception& error) {
            logFailure("device list entry", reporter, error);
        }
    }
    // Sent once the list has been walked, even if single entries failed; a body without "devices"
    // returns earlier and sends no signal.
    Q_EMIT devicesReported(reporter);
}

void BoardLinkKeeper::markRescueConfigApplied(KnxDevice& board, const Json& body) {
    const Json* r = json::find(body, "r");
    const Json* uid = json::find(body, "uid");
    if (!r || *r != 0 || !uid || !uid->is_string()) return;
    try {
        // The uid names the configured board, which may be another than the one that replied, so
        // it is looked up among all the boards of the replier's building.
        for (const auto& other : requireBuilding(board).devices)
            if (other && other->uid == uid->get<std::string>()) {
                parts_.sessions.of(*other).reportToFill().rescueConfigApplied = true;
                Q_EMIT rescueConfigApplied(*other);
                return;
            }
        // Caught just below, so an unknown uid is logged in the same way as a missing building.
        throw std::runtime_error("no board with that uid");
    } catch (const std::exception& error) {
        logFailure("rescue configuration", board, error);
    }
}

void BoardLinkKeeper::foundAt(KnxDevice& board, const QHostAddress& address) {
    // A null, multicast or broadcast address cannot belong to a single board, and confirming it
    // would send what is meant for this board elsewhere.
    if (address.isNull() || address.isMulticast() || address.isBroadcast()) return;
    parts_.sessions.of(board).confirmBoardAddress(address);
    parts_.sessions.addOutsider(board);
}

} // namespace halvoro
