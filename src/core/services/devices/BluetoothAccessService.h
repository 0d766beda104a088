#pragma once

#include "core/support/Json.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace halvoro {

class BoardMessageRouter;
class Clock;
class CommandRouter;
class KnxDevice;

// A user's request for the Bluetooth of a music player, as its board sent it.
struct BluetoothAccessRequest {
    // Who asks ("name").
    std::string userName{};
    // The player item whose Bluetooth is asked for ("id").
    std::int64_t itemId = 0;
    // The player's port ("port"), answered unchanged.
    std::int64_t port = 0;
    // The name of the building's item `itemId`; none when the building has no such item.
    std::optional<std::string> itemName{};
    // The board that asked, which the answer goes to while its record lives.
    KnxDevice* board = nullptr;
    std::weak_ptr<const int> boardAlive{};

    // The request in `body` of board `from`; none when the body is no object or has no integer
    // "port" to answer to.
    static std::optional<BluetoothAccessRequest> read(const Json& body, KnxDevice& from);
};

// A player's board asks the person at the application to approve a user's Bluetooth access
// with the code the board sent the user. One request is shown at a time: a player repeats its
// request while it waits, so what arrives while one is shown, and for 5 s after it was
// answered or closed, is neither shown nor answered.
class BluetoothAccessService : public QObject {
    Q_OBJECT
public:
    // How long after a request was done with the next one may be shown.
    static constexpr std::int64_t kReopenAfterMs = 5000;

    struct Parts {
        CommandRouter& router;
        Clock& clock;
        // The requests reach it here.
        BoardMessageRouter& messages;
    };
    explicit BluetoothAccessService(Parts parts);

    // A request of `board`: told as `accessRequested` unless one is shown or was done with
    // less than 5 s ago. Without a screen listening, or unreadable, it is logged and dropped.
    void request(KnxDevice& board, const Json& body);
    // The request shown was answered or closed: another may be shown 5 s from now.
    void requestDone();
    // A request is shown, or was done with less than 5 s ago.
    bool gateClosed() const { return state_ != State::Open; }

    // Approves the request with the code the user was sent, or refuses it; false (nothing
    // sent) when the board that asked is gone.
    bool approve(const BluetoothAccessRequest& request, std::int64_t code) const;
    bool refuse(const BluetoothAccessRequest& request) const;

Q_SIGNALS:
    // The screens ask the person at the application; they call `requestDone` once it is done
    // with, whichever way.
    void accessRequested(const halvoro::BluetoothAccessRequest& request);

private:
    enum class State { Open, Shown, Reopening };

    Parts parts_;
    State state_ = State::Open;
    // Raised by each request shown, so that a late reopening of an earlier one is dropped.
    std::uint64_t generation_ = 0;
};

} // namespace halvoro
