/*
 * Keeps the newest firmware reply per board in three maps, each entry stamped with its arrival
 * time. Replies come in two ways, as routed messages and as a signal of the board link, and both
 * end in keep(). Nothing is announced when a record changes, so readers have to look at the maps
 * themselves.
 */
#include "core/services/FirmwareUpdateManagement.h"

#include "core/link/BoardLinkKeeper.h"
#include "core/link/BoardMessage.h"
#include "core/link/BoardMessageRouter.h"
#include "core/model/board/KnxDevice.h"
#include "core/support/Clock.h"
#include "core/support/JsonCodec.h"

namespace halvoro {

FirmwareUpdateManagement::FirmwareUpdateManagement(const Clock& clock, BoardMessageRouter& messages,
                                                   BoardLinkKeeper& boardLink)
    : clock_(clock) {
    using T = CommandTypes;
    // A board being updated may not know this client yet: it is found by its uid in the reply.
    const BoardMessageRouter::Route firmware{.path = BoardMessageRouter::Path::LanOnly,
                                             .reachesItems = false,
                                             .attribution =
                                                 BoardMessageRouter::Attribution::ByBoardIdOrUid};
    messages.handle(T::COMM_DEVICE_LOCAL_UPDATE, firmware,
                    [this](const BoardMessage& message) { keepOf(localUpdateAcks_, message); });
    // Shares the map with the acknowledgement above: for one board, the result replaces the
    // acknowledgement kept earlier, and only the later of the two can be read.
    messages.handle(T::COMM_DEVICE_LOCAL_UPDATE_RESULT, firmware,
                    [this](const BoardMessage& message) { keepOf(localUpdateAcks_, message); });
    messages.handle(T::COMM_DEVICE_CHECK_FIRMWARE, firmware, [this](const BoardMessage& message) {
        keepOf(checkFirmwareReplies_, message);
    });
    // Pings arrive by signal with the board id already worked out, so they bypass keepOf. Having
    // this object as receiver ends the connection when it is destroyed.
    connect(&boardLink, &BoardLinkKeeper::localUpdatePinged, this,
            &FirmwareUpdateManagement::notifyLocalUpdatePing);
}

// The message must already be matched to a board, because that board's id becomes the key.
void FirmwareUpdateManagement::keepOf(Records& records, const BoardMessage& message) {
    keep(records, message.board()->id, message.json());
}

void FirmwareUpdateManagement::keep(Records& records, std::int64_t boardId, const Json& reply) {
    // Creates the entry on a board's first reply and overwrites reply and time together
    // afterwards, so the two belong to the same arrival.
    records[boardId] = {reply, clock_.nowMs()};
}

void FirmwareUpdateManagement::notifyLocalUpdatePing(std::int64_t boardId, const Json& reply) {
    keep(localUpdatePings_, boardId, reply);
}

void FirmwareUpdateManagement::notifyLocalUpdateAck(std::int64_t boardId, const Json& reply) {
    keep(localUpdateAcks_, boardId, reply);
}

void FirmwareUpdateManagement::notifyCheckFirmwareResponse(std::int64_t boardId,
                                                           const Json& reply) {
    keep(checkFirmwareReplies_, boardId, reply);
}

} // namespace halvoro
