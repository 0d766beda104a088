/*
 * Converts the server's messages between JSON and records. Reading is strict for most keys, where
 * a missing or mistyped value throws, and lenient for the expiry time and the show-once mark. The
 * list reader applies the same rules to each entry that is not null.
 */
#include "core/model/ServerMessage.h"

#include "core/support/EnumNames.h"
#include "core/support/JsonRead.h"
#include "core/support/LocalDateTime.h"

namespace halvoro {

namespace {

// In the order of the enum's values, since position is all that ties a name to its value.
constexpr std::array<std::string_view, 2> kTypeNames = {"info", "update"};

ServerMessageType readType(const Json& json) {
    const auto type =
        enumNamed<ServerMessageType>(kTypeNames, json::requiredText(json, "message_type"));
    if (!type) json::wrongType("message_type", "\"info\" or \"update\"");
    return *type;
}

// An absent, null or non-text value gives none instead of failing the message.
std::optional<QDateTime> readLenientTime(const Json& json, std::string_view key) {
    const Json* value = json::find(json, key);
    if (!value || !value->is_string()) return std::nullopt;
    return parseServerDateTime(value->get<std::string>());
}

} // namespace

ServerMessage ServerMessage::fromJson(const Json& json) {
    ServerMessage message;
    message.id = json::requiredInteger(json, "id");
    message.text = json::requiredText(json, "text");
    message.onceShow = json::isIntegerOne(json, "once_show");
    message.messageType = readType(json);
    message.image = json::requiredText(json, "image");
    message.expireAt = readLenientTime(json, "expire_at");
    message.hide = json::requiredBoolean(json, "hide");
    message.param1 = json::requiredText(json, "param_1");
    message.param2 = json::requiredText(json, "param_2");
    return message;
}

Json ServerMessage::toJson() const {
    Json json = Json::object();
    json["id"] = id;
    json["text"] = text;
    json["once_show"] = onceShow;
    json["message_type"] = std::string(enumName(kTypeNames, messageType));
    json["image"] = image;
    // No expiry is written as null, which readLenientTime turns back into none.
    json["expire_at"] = expireAt ? Json(localDateTimeText(*expireAt)) : Json();
    json["hide"] = hide;
    json["param_1"] = param1;
    json["param_2"] = param2;
    return json;
}

// Null entries keep their place, so a message, a null and a message give three elements with the
// middle one empty.
std::vector<std::optional<ServerMessage>> ServerMessage::listFromJson(const Json& messages) {
    if (!messages.is_array()) json::wrongType("messages", "a list");
    std::vector<std::optional<ServerMessage>> list;
    for (const Json& entry : messages)
        list.push_back(entry.is_null() ? std::nullopt : std::optional(fromJson(entry)));
    return list;
}

} // namespace halvoro
