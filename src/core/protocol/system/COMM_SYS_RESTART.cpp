#include "core/protocol/system/COMM_SYS_RESTART.h"

#include "core/protocol/RelayDestination.h"
#include "core/support/JsonCodec.h"

namespace halvoro {

COMM_SYS_RESTART::COMM_SYS_RESTART(bool resetAll, std::int64_t id) : resetAll(resetAll), id(id) {}

Json COMM_SYS_RESTART::toJson() const {
    return baseKeysAround(Json{{"resetAll", resetAll}, {"id", id}});
}

KnxDevice* COMM_SYS_RESTART::destination(KnxDevice& board, KnxDevice* mainBoard) {
    return directOrThroughMainBoard(board, mainBoard);
}

} // namespace halvoro
