#pragma once

#include "core/model/board/ConnectionMode.h"
#include "core/model/board/KnxDevice.h"
#include "core/support/Json.h"

#include <QHostAddress>
#include <QObject>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace halvoro {

class Auth;
class AuthenticationManagement;
class BoardLinkKeeper;
class BoardSessions;
class Building;
class CommandRouter;

// A board's answer to a local search, and the address it answered from (null when unknown).
struct FoundBoard {
    Json reply{};
    QHostAddress from{};
};

// The boards a local search found, one per uid, in arrival order.
class FoundBoards {
public:
    // Lists `reply` when it is a non-empty object with a "uid" text not listed yet; true when
    // listed.
    bool take(const Json& reply, const QHostAddress& from = {});
    const std::vector<FoundBoard>& boards() const { return boards_; }

private:
    std::vector<FoundBoard> boards_;
};

// A found board may be registered and given a network when it is free ("buildingID" missing or
// 0) or one of the user's own (`ownUids`).
bool foundBoardOpen(const Json& reply, const std::set<std::string>& ownUids);

// The upkeep of a building's boards: the main board's overview of them, their synchronisation,
// restart, identification and rescue configuration, and the search of the local network for
// boards. Nothing is reported to the user: a command without a way to its board is dropped.
class DeviceMaintenance : public QObject {
    Q_OBJECT
public:
    struct Parts {
        CommandRouter& router;
        BoardSessions& sessions;
        BoardLinkKeeper& boardLink;
        AuthenticationManagement& auth;
        // Whose boards a found board may be besides free ones.
        const Auth& session;
    };
    explicit DeviceMaintenance(Parts parts);

    // Asks the building's main board for its overview; false (nothing sent) without one.
    bool askDevicesInfo(const Building& building) const;
    // Asks for the overview again, then has the main board synchronise board `boardId` (0: all).
    bool synchronize(const Building& building, std::int64_t boardId) const;
    // Restarts or identifies `board`: directly when its address is known, else through the
    // main board. The board the command went to; null when it had nowhere to go.
    KnxDevice* restart(KnxDevice& board) const;
    KnxDevice* identify(KnxDevice& board) const;
    // Has the main board apply the rescue configuration to `board` and writes the board's
    // server settings; `done` runs when they are written. False without a main board.
    bool rescue(KnxDevice& board, std::function<void()> done) const;
    // Asks the boards of the local network to make themselves known; each answer comes as
    // `boardFound`.
    void search();
    // A found board to be given a network: a board of no building, made from its answer and
    // reached at the address it answered from, which the network's pass phrase goes to alone.
    // Null when the board is neither free nor the signed-in user's own.
    std::unique_ptr<KnxDevice> boardToSetUp(const FoundBoard& found) const;
    // The uids of the signed-in user's boards.
    std::set<std::string> ownUids() const;

    // The board's database agrees with the one last reported for it.
    bool versionsAgree(const KnxDevice& board) const;
    // The main board's own link; for any other board, how the main board reaches it.
    ConnectionMode shownConnection(const KnxDevice& board) const;
    // The board's server settings were written or the main board confirmed its rescue.
    bool serverConfigSent(const KnxDevice& board) const;

Q_SIGNALS:
    // The main board `mainBoard` reported its boards.
    void devicesReported(KnxDevice& mainBoard);
    // The main board confirmed the rescue configuration of `board`.
    void rescueConfigApplied(KnxDevice& board);
    void boardFound(const Json& reply, const QHostAddress& from);

private:
    bool addressKnown(const KnxDevice& board) const;

    Parts parts_;
    // Whom a search is addressed to: nobody known, so it goes to the discovery destinations.
    KnxDevice searchTarget_;
};

} // namespace halvoro
