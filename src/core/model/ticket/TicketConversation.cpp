/*
 * Reads one ticket message with its attached files and writes it out under partly different keys.
 * Reading is strict: a missing required field, a time that does not parse or a bad file entry
 * fails the whole message. Writing needs a clock, since a message built without a time still has
 * to carry one. The keys for the time and the files differ between the two directions, so the
 * written form does not read back.
 */
#include "core/model/ticket/TicketConversation.h"

#include "core/model/ticket/TicketTime.h"
#include "core/support/Clock.h"
#include "core/support/JsonRead.h"

namespace halvoro {

namespace {

std::vector<std::optional<TicketConversationFile>> readFiles(const Json& json) {
    const Json* list = json::find(json, "files");
    // The lines below dereference `list`, so they depend on this call throwing rather than
    // returning.
    if (!list || !list->is_array()) json::wrongType("files", "a list");
    std::vector<std::optional<TicketConversationFile>> files;
    files.reserve(list->size());
    for (const Json& entry : *list) {
        if (entry.is_null()) {
            // The null keeps its place, so the entries stay at the positions they have in the
            // server's list.
            files.emplace_back();
            continue;
        }
        if (!entry.is_object()) json::wrongType("files", "a list of files and nulls");
        files.emplace_back(TicketConversationFile::fromJson(entry));
    }
    return files;
}

} // namespace

TicketConversation TicketConversation::fromJson(const Json& json) {
    TicketConversation conversation;
    conversation.id = json::requiredInteger(json, "id");
    conversation.ticketId = json::requiredInteger(json, "ticket_id");
    conversation.userId = json::requiredInteger(json, "user_id");
    conversation.message = json::requiredText(json, "message");
    conversation.userName = json::text(json, "user_name");
    conversation.createdAt = parseTicketTime(json::requiredText(json, "created_at"));
    if (!conversation.createdAt) json::wrongType("created_at", "a date and time");
    conversation.files = readFiles(json);
    return conversation;
}

Json TicketConversation::toJson(const Clock& clock) const {
    Json json = Json::object();
    json["id"] = id;
    json["ticket_id"] = ticketId;
    json["user_id"] = userId;
    json["message"] = message;
    json["user_name"] = userName;
    json["date_time"] =
        ticketTimeText(createdAt ? *createdAt : QDateTime::fromMSecsSinceEpoch(clock.nowMs()));
    Json written = Json::array();
    for (const auto& file : files)
        written.push_back(file ? file->toJson() : Json());
    json["ticketConversationFiles"] = std::move(written);
    return json;
}

} // namespace halvoro
