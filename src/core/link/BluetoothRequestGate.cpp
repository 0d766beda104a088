/*
 * Turns repeated pairing requests into one dialog signal. The open flag is set before the signal
 * goes out and cleared by a timer started when the dialog reports that it closed; requests in
 * between are dropped.
 */
#include "core/link/BluetoothRequestGate.h"

#include "core/link/BoardMessage.h"
#include "core/link/BoardMessageRouter.h"
#include "core/model/board/KnxDevice.h"
#include "core/support/AppLogger.h"
#include "core/support/Clock.h"

#include <QMetaMethod>
#include <QPointer>

namespace halvoro {
namespace {
constexpr std::int64_t reopenAfterCloseMs = 5000;
}

BluetoothRequestGate::BluetoothRequestGate(Clock& clock, BoardMessageRouter& messages)
    : clock_(clock) {
    messages.handle(CommandTypes::COMM_AUDIO_BT_KEY_REQUEST, {},
                    [this](const BoardMessage& message) {
                        // Testing the flag first avoids reading the body of a repeated request.
                        if (!open_) request(*message.board(), message.json());
                    });
}

void BluetoothRequestGate::request(KnxDevice& board, const Json& body) {
    if (open_) return;
    // With no listener nothing would report a dialog closed, and the flag would stay set.
    if (!isSignalConnected(QMetaMethod::fromSignal(&BluetoothRequestGate::pairingRequested))) {
        AppLogger::d(
            QStringLiteral("board %1: Bluetooth pairing request dropped: no dialog").arg(board.id));
        return;
    }
    open_ = true;
    Q_EMIT pairingRequested(board.building, body, board);
}

void BluetoothRequestGate::dialogClosed() {
    // The guarded pointer makes the delayed task do nothing if the gate is destroyed first.
    QPointer<BluetoothRequestGate> self(this);
    clock_.singleShot(reopenAfterCloseMs, [self] {
        if (self) self->open_ = false;
    });
}

} // namespace halvoro
