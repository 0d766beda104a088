#include "core/model/ticket/TicketConversationFile.h"

#include "core/support/JsonRead.h"

namespace halvoro {

TicketConversationFile TicketConversationFile::fromJson(const Json& json) {
    TicketConversationFile file;
    file.id = json::requiredInteger(json, "id");
    file.ticketConversationId = json::requiredInteger(json, "ticket_conversation_id");
    file.title = json::requiredText(json, "title");
    file.address = json::requiredText(json, "address");
    return file;
}

Json TicketConversationFile::toJson() const {
    Json json = Json::object();
    json["id"] = id;
    json["ticket_conversation_id"] = ticketConversationId;
    json["title"] = title;
    json["address"] = address;
    return json;
}

} // namespace halvoro
