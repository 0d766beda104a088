#include "core/protocol/BaseKeysCommand.h"

#include <nlohmann/json.hpp>

namespace halvoro {

Json BaseKeysCommand::toJson() const {
    Json json = Json::object();
    return appendBaseKeys(json);
}

} // namespace halvoro
