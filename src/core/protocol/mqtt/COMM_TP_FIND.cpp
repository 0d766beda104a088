/*
 * Writes the panel's liveness message, adding optional fields just when they hold a value.
 */
#include "core/protocol/mqtt/COMM_TP_FIND.h"

#include "core/support/JsonCodec.h"

namespace halvoro {
namespace {

// Tests whether the optional is set, not its value: a `fromTP` of false is still written as false,
// while an unset one leaves no key.
template <typename T> void putWhenSet(Json& json, const char* key, const std::optional<T>& value) {
    if (value) json[key] = *value;
}

} // namespace

Json COMM_TP_FIND::toJson() const {
    Json json{{"uid", uid}};
    putWhenSet(json, "fromTP", fromTP);
    putWhenSet(json, "fromMaster", fromMaster);
    putWhenSet(json, "forceUpdate", forceUpdate);
    putWhenSet(json, "version", version);
    putWhenSet(json, "port", port);
    return json;
}

} // namespace halvoro
