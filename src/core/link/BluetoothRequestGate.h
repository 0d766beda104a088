#pragma once

#include "core/support/Json.h"

#include <QObject>

namespace halvoro {

class BoardMessageRouter;
class Building;
class Clock;
class KnxDevice;

// Lets one Bluetooth pairing-code dialog open at a time: a player repeats its request while it
// waits, and a fresh dialog may only open 5 s after the previous one closed.
class BluetoothRequestGate final : public QObject {
    Q_OBJECT
public:
    // Hears the players' requests through `messages`; `clock` and `messages` outlive it.
    BluetoothRequestGate(Clock& clock, BoardMessageRouter& messages);

    // A COMM_AUDIO_BT_KEY_REQUEST of `board`: asks for the dialog unless one is up. Throws when
    // a dialog would open but the body is not a JSON object. Without a screen listening the
    // request is logged and dropped.
    void request(KnxDevice& board, const Json& body);
    // The dialog asked for closed: another may open 5 s from now.
    void dialogClosed();
    bool dialogOpen() const { return open_; }

Q_SIGNALS:
    // The screens open the pairing dialog for `board` of `building` (null without one).
    void pairingRequested(Building* building, const Json& request, KnxDevice& board);

private:
    Clock& clock_;
    bool open_ = false;
};

} // namespace halvoro
