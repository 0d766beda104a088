#pragma once

#include "core/link/PacketKeys.h"
#include "core/model/board/ConnectionMode.h"

#include <QHostAddress>
#include <QObject>

#include <cstdint>
#include <optional>
#include <string>

namespace halvoro {

class KnxDevice;

// What a board last said of itself in its session replies.
struct BoardReport {
    std::int64_t dv = 0;
    std::int64_t sv = 0;
    // Its kind of internet link and the signal strength, from broker pings.
    std::int64_t connType = 0;
    std::int64_t signal = 0;
    // The board is linked to its building on the server.
    bool isLinked = true;
    // How the building's main board says this board is reached (its device list).
    ConnectionMode viaMainBoard = ConnectionMode::NotConnected;
    // The board applied the rescue configuration it was sent.
    bool rescueConfigApplied = false;
};

// The link's state of one board of the session: where it is, which paths reach it (the LAN and
// the broker) and whether it lets this user in, how long each path has been silent, the login
// and the board's clock, and its encrypted-packet keys. The board's record (KnxDevice) holds
// what the server and the board database know; this holds what the link learns while it runs.
// Only the link changes it: the transports, the packet layer and BoardLinkKeeper; everything
// else reads it and hears `connectionChanged`.
class BoardSession final : public QObject {
    Q_OBJECT
public:
    // `board` outlives it: the registry drops a session once its record is gone.
    explicit BoardSession(const KnxDevice& board);
    ~BoardSession() override;

    const KnxDevice& board() const { return *board_; }

    // --- how the board is reached
    // Blocked, else Local, else Internet, else NotConnected.
    ConnectionMode connectionMode() const { return mode_; }
    bool localUp() const { return localUp_; }
    bool brokerUp() const { return brokerUp_; }
    bool blocked() const { return blocked_; }
    bool loginAccepted() const { return loginAccepted_; }
    // The board's address on the LAN; null while not known.
    const QHostAddress& address() const { return address_; }
    // Where the board itself answered the client: a packet that verified under its keys, or its
    // acceptance of the client's login. Unlike `address`, no unsolicited plain message moves it:
    // what carries a secret goes here. Null while unknown.
    const QHostAddress& confirmedAddress() const { return confirmedAddress_; }
    int localSilentTicks() const { return localSilentTicks_; }
    int serverSilentTicks() const { return serverSilentTicks_; }
    const BoardReport& report() const { return report_; }
    // The broker connection the board last answered on; empty for none.
    const std::string& brokerConnection() const { return brokerConnection_; }
    // The board's tick carried forward to `nowMs`, for legacy broker frame headers. The first
    // call before any report starts the count at `nowMs`.
    std::int64_t configTick(std::int64_t nowMs);

    // --- encrypted packets
    bool speaksEncryptedPacket() const { return keys_.usable(); }
    const PacketKeys& keys() const { return keys_; }

    // --- changes; the link only (a check of the test suite keeps it so)
    PacketKeys& packetKeys() { return keys_; }
    // Each keeps the connection mode in step; raising a path restarts its silence count.
    void setLocalUp(bool up);
    void setBrokerUp(bool up);
    void setBlocked(bool blocked);
    void heardLocally() { localSilentTicks_ = 0; }
    // A broker message of the board on the connection named `connection` (empty: unknown).
    void heardOverBroker(const std::string& connection);
    void setBoardAddress(const QHostAddress& address) { address_ = address; }
    // The board answered from `address`: it becomes both its address and its confirmed one.
    void confirmBoardAddress(const QHostAddress& address);
    void setLoginAccepted(bool accepted) { loginAccepted_ = accepted; }
    BoardReport& reportToFill() { return report_; }
    // The board's clock `tick` read now.
    void setBoardTick(std::int64_t tick, std::int64_t nowMs);
    // One watchdog step of silence on both paths (counts stop at 21).
    void countSilence();
    // The board's common session changed: the session key goes, both paths go down, and the
    // board's next ping asks for a new login.
    void requireNewLogin();
    // Answers whether a new login was asked for, and clears the request.
    bool takeNewLoginRequest();
    // When the last login left on each path (ms); none before the first.
    std::optional<std::int64_t>& lastLoginAtMs() { return lastLoginAtMs_; }
    std::optional<std::int64_t>& lastBrokerLoginAtMs() { return lastBrokerLoginAtMs_; }

Q_SIGNALS:
    // The connection mode was worked out again (it may be the same).
    void connectionChanged();

private:
    void recomputeMode();

    const KnxDevice* board_;
    ConnectionMode mode_ = ConnectionMode::NotConnected;
    bool localUp_ = false;
    bool brokerUp_ = false;
    bool blocked_ = false;
    bool loginAccepted_ = false;
    QHostAddress address_;
    QHostAddress confirmedAddress_;
    int localSilentTicks_ = 0;
    int serverSilentTicks_ = 0;
    std::optional<std::int64_t> lastLoginAtMs_;
    std::optional<std::int64_t> lastBrokerLoginAtMs_;
    std::int64_t boardTick_ = 0;
    std::int64_t boardTickAt_ = 0;
    BoardReport report_;
    std::string brokerConnection_;
    PacketKeys keys_;
};

} // namespace halvoro
