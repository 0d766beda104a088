#include "core/protocol/Command.h"

#include "core/services/Auth.h"
#include "core/support/JsonCodec.h"

namespace halvoro {

Command::Command(std::optional<std::int64_t> r, std::optional<std::int64_t> tick)
    : r(r.value_or(-1)), tick(tick.value_or(0)), user(auth().deviceUserId()) {}

Command::~Command() = default;

Json& Command::appendBaseKeys(Json& json) const {
    json["r"] = r;
    json["tick"] = tick;
    json["user"] = user;
    return json;
}

Json Command::baseKeysAround(const Json& middle) const {
    Json json = Json::object();
    json["r"] = r;
    json["tick"] = tick;
    for (const auto& [key, value] : middle.items())
        json[key] = value;
    json["user"] = user;
    return json;
}

} // namespace halvoro
