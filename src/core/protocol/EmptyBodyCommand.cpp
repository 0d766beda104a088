#include "core/protocol/EmptyBodyCommand.h"

#include <nlohmann/json.hpp>

namespace halvoro {

Json EmptyBodyCommand::toJson() const {
    return Json::object();
}

} // namespace halvoro
