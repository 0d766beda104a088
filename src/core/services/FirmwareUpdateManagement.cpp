#include "core/services/FirmwareUpdateManagement.h"

#include "core/support/Clock.h"
#include "core/support/JsonCodec.h"

namespace halvoro {

void FirmwareUpdateManagement::keep(Records& records, std::int64_t boardId, const Json& reply) {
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
