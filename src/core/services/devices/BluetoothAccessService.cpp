/*
 * Lets one Bluetooth access request of a board at a time through to the screens. The router's
 * message leads to `request`, which reads the body and emits `accessRequested`; a screen then
 * calls `approve` or `refuse` to send the answer, and `requestDone` to release the gate. The gate
 * goes from Open to Shown to Reopening and, by a timer, back to Open. Answering does not move it:
 * only `requestDone` does.
 */
#include "core/services/devices/BluetoothAccessService.h"

#include "core/link/BoardMessage.h"
#include "core/link/BoardMessageRouter.h"
#include "core/model/board/CommandRouter.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/protocol/CommandTypes.h"
#include "core/protocol/audio/AudioBluetoothCommands.h"
#include "core/support/AppLogger.h"
#include "core/support/Clock.h"
#include "core/support/JsonRead.h"

#include <QMetaMethod>
#include <QPointer>

namespace halvoro {

// The port must be a JSON integer, since the answer is addressed by it; 3.0 or "3" gives none. A
// missing name or id only leaves "" or 0.
std::optional<BluetoothAccessRequest> BluetoothAccessRequest::read(const Json& body,
                                                                   KnxDevice& from) {
    const Json* givenPort = json::find(body, "port");
    if (!givenPort || !givenPort->is_number_integer()) return std::nullopt;
    BluetoothAccessRequest request;
    request.port = givenPort->get<std::int64_t>();
    const Json* givenName = json::find(body, "name");
    if (givenName && givenName->is_string()) request.userName = givenName->get<std::string>();
    const Json* givenId = json::find(body, "id");
    if (givenId && givenId->is_number_integer()) request.itemId = givenId->get<std::int64_t>();
    if (from.building)
        if (const auto item = from.building->findItem(request.itemId))
            request.itemName = item->name();
    // The raw pointer goes with a weak token of the board's lifetime. Check the token before
    // following the pointer, as `approve` and `refuse` do.
    request.board = &from;
    request.boardAlive = from.lifetime();
    return request;
}

BluetoothAccessService::BluetoothAccessService(Parts parts) : parts_(parts) {
    // The items hear the request too, whatever becomes of it here.
    parts_.messages.handle(CommandTypes::COMM_AUDIO_BT_KEY_REQUEST, {},
                           [this](const BoardMessage& message) {
                               // Tested before the body is asked for, so repeats arriving while
                               // the gate is closed end here. `request` tests again because it can
                               // also be called directly.
                               if (state_ != State::Open) return;
                               try {
                                   request(*message.board(), message.json());
                               } catch (const std::exception& error) {
                                   AppLogger::d(QStringLiteral("Bluetooth access request of "
                                                               "board %1 dropped: %2")
                                                    .arg(message.board()->id)
                                                    .arg(QString::fromUtf8(error.what())));
                               }
                           });
}

void BluetoothAccessService::request(KnxDevice& board, const Json& body) {
    if (state_ != State::Open) return;
    // With no receiver nobody would call `requestDone`, and the gate would stay on Shown for good.
    if (!isSignalConnected(QMetaMethod::fromSignal(&BluetoothAccessService::accessRequested))) {
        AppLogger::d(
            QStringLiteral("board %1: Bluetooth access request dropped: no screen").arg(board.id));
        return;
    }
    const auto read = BluetoothAccessRequest::read(body, board);
    if (!read) {
        AppLogger::d(QStringLiteral("board %1: Bluetooth access request without a port dropped")
                         .arg(board.id));
        return;
    }
    // The state changes before the signal: a slot connected directly may call `requestDone` during
    // the emit, which does nothing unless the state is already Shown.
    state_ = State::Shown;
    ++generation_;
    Q_EMIT accessRequested(*read);
}

// A second call for the same request finds the state at Reopening and returns, so it neither
// starts another timer nor extends the wait.
void BluetoothAccessService::requestDone() {
    if (state_ != State::Shown) return;
    state_ = State::Reopening;
    // The timer may fire after the service is gone; the guarded pointer is null by then.
    QPointer<BluetoothAccessService> self(this);
    parts_.clock.singleShot(kReopenAfterMs, [self, generation = generation_] {
        // The timer carries the number of the request it was started for. One started at
        // generation 3 does nothing once generation 4 is shown.
        if (self && self->generation_ == generation && self->state_ == State::Reopening)
            self->state_ = State::Open;
    });
}

// The lifetime token is tested before the board is used. True means the answer was handed to the
// router, not that the board received it.
bool BluetoothAccessService::approve(const BluetoothAccessRequest& request,
                                     std::int64_t code) const {
    if (!request.board || request.boardAlive.expired()) return false;
    parts_.router.send(COMM_AUDIO_BT_KEY_RESPONSE::accepted(request.port, code), request.board);
    return true;
}

// Same check as in `approve`, but the answer carries only the port and no code.
bool BluetoothAccessService::refuse(const BluetoothAccessRequest& request) const {
    if (!request.board || request.boardAlive.expired()) return false;
    parts_.router.send(COMM_AUDIO_BT_KEY_RESPONSE::refused(request.port), request.board);
    return true;
}

} // namespace halvoro
