#pragma once

#include "core/model/board/ConnectionMode.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace halvoro {

class Building;
class Clock;
class Command;
class CommandRouter;
class KnxDevice;
class Auth;

// The board link's operations on one board of the session: its login senders, delayed work, and
// sends to it. None fails towards the caller: a failure is logged.
class KnxDeviceLink {
public:
    KnxDeviceLink(CommandRouter& router, const Auth& auth, Clock& clock)
        : router_(router), auth_(auth), clock_(clock) {}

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

    Clock& clock() const { return clock_; }

private:
    CommandRouter& router_;
    const Auth& auth_;
    Clock& clock_;
};

} // namespace halvoro
