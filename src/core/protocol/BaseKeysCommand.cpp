/*
 * Passes an empty object to appendBaseKeys, so a default message gives {"r": -1, "tick": 0,
 * "user": 0}.
 */
#include "core/protocol/BaseKeysCommand.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

Json BaseKeysCommand::toJson() const {
    Json json = Json::object();
    return appendBaseKeys(json);
}

} // namespace halvoro
