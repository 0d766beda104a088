#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <string>

namespace halvoro {

// One file attached to a message of a support ticket.
struct TicketConversationFile {
    std::int64_t id = 0;
    std::int64_t ticketConversationId = 0;
    // The file name shown and saved under.
    std::string title;
    // The server's reference of the stored file, which a download asks for.
    std::string address;
    // A download of it is running; not read or written.
    bool isDownloading = false;

    // "id", "ticket_conversation_id", "title" and "address" are required. Throws
    // json::JsonReadError.
    static TicketConversationFile fromJson(const Json& json);
    // {"id", "ticket_conversation_id", "title", "address"}.
    Json toJson() const;
};

} // namespace halvoro
