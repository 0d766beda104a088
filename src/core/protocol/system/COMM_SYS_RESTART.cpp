/*
 * Builds the restart request; the base keys are placed around the body's two keys by
 * baseKeysAround, not appended.
 */
#include "core/protocol/system/COMM_SYS_RESTART.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

COMM_SYS_RESTART::COMM_SYS_RESTART(bool everyBoard, std::int64_t boardId)
    : resetAll(everyBoard), id(boardId) {}

Json COMM_SYS_RESTART::toJson() const {
    return baseKeysAround(Json{{"resetAll", resetAll}, {"id", id}});
}

} // namespace halvoro
