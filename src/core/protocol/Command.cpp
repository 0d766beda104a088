/*
 * Holds the base keys of a message and puts them into the JSON its subclass builds. Sending runs
 * from jsonTextSentBy through toJsonSentBy to the subclass's toJson, and the sender's id is filled
 * in last, on the finished document.
 */
#include "core/protocol/Command.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

// An explicit 0 stays 0; just an absent result becomes -1.
Command::Command(std::optional<std::int64_t> result, std::optional<std::int64_t> boardTick)
    : r(result.value_or(-1)), tick(boardTick.value_or(0)) {}

Command::~Command() = default;

Json Command::toJsonSentBy(std::int64_t senderId) const {
    Json json = toJson();
    const auto sender = json.find("user");
    // Replaces "user" but does not add it, so the {} of EmptyBodyCommand stays empty.
    if (sender != json.end()) *sender = senderId;
    return json;
}

std::string Command::jsonTextSentBy(std::int64_t senderId) const {
    return toJsonSentBy(senderId).dump();
}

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
    // A "user" among these keys is overwritten below by the member's value.
    for (const auto& [key, value] : middle.items())
        json[key] = value;
    json["user"] = user;
    return json;
}

} // namespace halvoro
