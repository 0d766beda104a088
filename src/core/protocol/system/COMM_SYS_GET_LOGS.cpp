/*
 * Builds the log request's body directly, without going through appendBaseKeys.
 */
#include "core/protocol/system/COMM_SYS_GET_LOGS.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

Json COMM_SYS_GET_LOGS::toJson() const {
    return Json{{"id", id}};
}

} // namespace halvoro
