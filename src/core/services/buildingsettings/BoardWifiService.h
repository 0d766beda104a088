#pragma once

#include "core/protocol/system/WifiItem.h"
#include "core/protocol/system/WifiSecurity.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace halvoro {

class Building;
class COMM_SYS_WIFI_INFO;
class Command;
class CommandRouter;
class EspManager;
class KnxDevice;

// What a screen shows of a board's Wi-Fi: none of the texts until the board has answered.
struct BoardWifiState {
    bool connected = false;
    std::optional<std::string> mac;
    std::optional<std::string> connectedSsid;
    std::string defaultSsid;
    // Never logged.
    std::string defaultPassword;
    std::vector<WifiItem> networks;
};

// Takes `reply` of board `from` into `state` when `from` is the board `watchedId`: a reply that
// appends adds its networks and changes nothing else; any other replaces the whole state. False
// (nothing changed) for a reply of another board.
bool takeWifiReply(BoardWifiState& state, const COMM_SYS_WIFI_INFO& reply, const KnxDevice& from,
                   std::int64_t watchedId);

// A network typed by hand.
struct ManualWifiEntry {
    std::string ssid{};
    // Never logged.
    std::string password{};
    WifiSecurity security = WifiSecurity::WIFI_AUTH_AUTO;
    // The board takes the main board's network settings instead.
    bool useMainSettings = false;
};

// Whether `entry` may be sent: always when it takes the main board's settings; otherwise it
// needs a network name and, for a secured mode other than Auto, a password of 8 characters.
bool canContinue(const ManualWifiEntry& entry);

// The Wi-Fi of a building's boards. A board may be linked either way, or believed linked one
// way while reachable only the other, so every request goes forced over the local link and then
// forced over the broker. Only the building's administrator may ask; anyone else is refused
// whatever screen asks, and nothing is sent. The pass phrase goes only to the board's own
// address (the link withholds it otherwise) and is never logged.
class BoardWifiService : public QObject {
    Q_OBJECT
public:
    struct Parts {
        CommandRouter& router;
        EspManager& replies;
    };
    explicit BoardWifiService(Parts parts);

    // Asks the building's main board for its Wi-Fi; false (nothing sent) when not allowed or
    // without a main board.
    bool askState(const Building& building) const;
    // Disconnects the main board from its network.
    bool disconnect(const Building& building) const;
    // Asks `board` of the administrator's building for its Wi-Fi.
    bool askBoardState(KnxDevice& board) const;
    // Disconnects `board` of the administrator's building from its network, telling the board
    // and, with `mainBoard`, the main board, each both ways.
    bool disconnectBoard(KnxDevice& board, KnxDevice* mainBoard) const;
    // Joins `board` to the network of `entry` (unless it takes the main board's settings) and,
    // with `mainBoard`, tells the main board the same for `board`. The building remembers the
    // entry in memory for the next manual connection. A board of no building is one a local
    // search found: it is given the network too, and nothing is remembered.
    bool connectBoard(KnxDevice& board, const ManualWifiEntry& entry, KnxDevice* mainBoard) const;

    // The one screen that hears Wi-Fi replies: a new registration replaces the former, and
    // none reaches a screen that has gone (`context`).
    void onWifiInfo(QObject* context,
                    std::function<void(const COMM_SYS_WIFI_INFO&, KnxDevice&)> handler);
    // The one screen that hears a board joined a network.
    void onWifiConnected(QObject* context, std::function<void()> handler);

    // `command` to `board` forced over the local link, then forced over the broker.
    static void sendBothWays(CommandRouter& router, const Command& command, KnxDevice& board);

private:
    Parts parts_;
    QMetaObject::Connection info_;
    QMetaObject::Connection connected_;
};

} // namespace halvoro
