#pragma once

#include "core/support/Json.h"

#include <functional>

namespace halvoro {

class Building;
class Clock;
class KnxDevice;

// Lets one Bluetooth pairing-code dialog open at a time: a player repeats its request while it
// waits, and a fresh dialog may only open 5 s after the previous one closed.
class BluetoothRequestGate {
public:
    explicit BluetoothRequestGate(Clock& clock) : clock_(clock) {}

    // Shows the pairing dialog; the dialog calls `onClose` when it closes. Filled by the
    // screens; empty: requests are logged and dropped.
    using Opener = std::function<void(Building* building, const Json& request, KnxDevice& board,
                                      std::function<void()> onClose)>;
    Opener openDialog;

    // A COMM_AUDIO_BT_KEY_REQUEST of `board`. Throws when a dialog would open but the body is
    // not a JSON object.
    void request(KnxDevice& board, const std::string& text);
    bool dialogOpen() const { return open_; }

private:
    Clock& clock_;
    bool open_ = false;
};

} // namespace halvoro
