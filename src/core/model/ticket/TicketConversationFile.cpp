/*
 * Converts a message attachment to and from JSON through one shared field list, so both directions
 * use the same keys and the written form reads back.
 */
#include "core/model/ticket/TicketConversationFile.h"

#include "core/support/JsonFields.h"

namespace halvoro {

namespace {

// The download flag is left out on purpose of this list: a file just read starts as not
// downloading, whatever the JSON says.
constexpr json::Field<TicketConversationFile> ticketConversationFileFields[] = {
    json::field<&TicketConversationFile::id>("id", json::required),
    json::field<&TicketConversationFile::ticketConversationId>("ticket_conversation_id",
                                                               json::required),
    json::field<&TicketConversationFile::title>("title", json::required),
    json::field<&TicketConversationFile::address>("address", json::required),
};

} // namespace

TicketConversationFile TicketConversationFile::fromJson(const Json& json) {
    TicketConversationFile file;
    json::read(json, file, ticketConversationFileFields);
    return file;
}

Json TicketConversationFile::toJson() const {
    return json::toJson(*this, ticketConversationFileFields);
}

} // namespace halvoro
