#include "core/protocol/system/COMM_SYS_GET_LOGS.h"

#include <nlohmann/json.hpp>

namespace halvoro {

Json COMM_SYS_GET_LOGS::toJson() const {
    return Json{{"id", id}};
}

} // namespace halvoro
