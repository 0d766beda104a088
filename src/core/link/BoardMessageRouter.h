#pragma once

#include "core/link/DropLog.h"
#include "core/protocol/CommandTypesFwd.h"

#include <functional>
#include <map>

namespace halvoro {

class BoardMessage;
class BoardSessions;
class Clock;

// The one road of what boards send: each transport hands every message it received here, and
// here it reaches the one handler registered for its type (a service, the session keeper, the
// file transfers), then, unless its route says otherwise, the items of its board. What a
// message type means is decided by its registration alone. A message that speaks for a board
// holding keys is believed only when it verified under them, whichever transport carried it.
class BoardMessageRouter {
public:
    using Handler = std::function<void(const BoardMessage&)>;

    // The transports a route serves.
    enum class Path { Any, LanOnly, BrokerOnly };
    // How the LAN transport finds the board of a message from an address it knows no board at:
    // not at all, or by the board's uid in the body ("boardId", or also "uid"), trying each
    // board's key on an enciphered body.
    enum class Attribution { BySender, ByBoardId, ByBoardIdOrUid };
    struct Route {
        Path path = Path::Any;
        // After the handler, the message goes on to its board's items.
        bool reachesItems = true;
        // False for discovery: anyone may send it, for no board; it changes no board.
        bool needsBoard = true;
        Attribution attribution = Attribution::BySender;
    };

    // Believes messages by `sessions`; logs refusals once per burst by `clock`.
    BoardMessageRouter(const BoardSessions& sessions, const Clock& clock);

    // The one handler of `type` on its route. Throws std::logic_error when the type has one
    // already: a message is routed once.
    void handle(CommandTypes type, Route route, Handler handler);
    // The items of a board: every board message whose route reaches them, and every message of
    // a type without a route on its path. Throws std::logic_error when there is one already.
    void handleItems(Handler handler);
    // Every message believed from a board, before its handler: the board is alive. Throws
    // std::logic_error when there is one already.
    void handleHeard(Handler handler);

    // How the LAN transport attributes a message of `type` from an unknown address.
    Attribution attributionOf(CommandTypes type) const;

    // Hands `message` on as its route says. A message for no board is dropped unless its route
    // needs none; a handler that throws is logged, and the message goes no further (a failing
    // item ends the items' step).
    void route(const BoardMessage& message);

private:
    struct Entry {
        Route route;
        Handler handler;
    };
    // The route of `type` on the message's path; null when it has none there.
    const Entry* entryFor(const BoardMessage& message) const;
    bool believes(const BoardMessage& message);

    const BoardSessions& sessions_;
    DropLog dropLog_;
    std::map<CommandTypes, Entry> entries_;
    Handler items_;
    Handler heard_;
};

} // namespace halvoro
