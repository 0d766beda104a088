#pragma once

#include "core/model/ticket/TicketConversationFile.h"
#include "core/support/Json.h"

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace halvoro {

class Clock;

// One message of a support ticket, from either side.
struct TicketConversation {
    std::int64_t id = 0;
    std::int64_t ticketId = 0;
    // The support desk's id of the author.
    std::int64_t userId = 0;
    std::string message;
    std::string userName;
    std::optional<QDateTime> createdAt;
    // An entry the server sent as null stays empty.
    std::vector<std::optional<TicketConversationFile>> files;

    // "id", "ticket_id", "user_id", "message", "created_at" (a time that parses) and "files" (a
    // list of file objects and nulls) are required; a null "user_name" is "". Throws
    // json::JsonReadError, also for a file that does not read.
    static TicketConversation fromJson(const Json& json);
    // {"id", "ticket_id", "user_id", "message", "user_name", "date_time",
    // "ticketConversationFiles"}: the time as local "yyyy-MM-dd HH:mm:ss", `clock`'s now when
    // unset; an empty file entry as null.
    Json toJson(const Clock& clock) const;
};

} // namespace halvoro
