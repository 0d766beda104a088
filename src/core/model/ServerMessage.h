#pragma once

#include "core/support/Json.h"

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace halvoro {

// What a message of the server is about; the message dialog offers a download for `update`.
enum class ServerMessageType { info, update };

// One message of the server to the user, from the status reply.
struct ServerMessage {
    std::int64_t id = 0;
    std::string text;
    // Show it once only.
    bool onceShow = false;
    ServerMessageType messageType = ServerMessageType::info;
    // The picture's name among the server's message pictures; "" for none.
    std::string image;
    std::optional<QDateTime> expireAt;
    // The user asked not to see it again.
    bool hide = false;
    std::string param1;
    std::string param2;

    // "id", "text", "message_type", "image", "hide", "param_1" and "param_2" are required;
    // "once_show" is true only for the number 1; an unreadable "expire_at" is none. Throws
    // json::JsonReadError.
    static ServerMessage fromJson(const Json& json);
    Json toJson() const;

    // The messages of a status reply's "messages" list; an entry that is null stays null, and
    // an entry that does not read fails the whole list (throws json::JsonReadError).
    static std::vector<std::optional<ServerMessage>> listFromJson(const Json& messages);
};

} // namespace halvoro
