/*
 * Reads a ticket from the server's record and writes it out in a different shape. While reading,
 * the status and section ids are replaced by names from the given table, so the ids themselves are
 * not kept. Writing uses other keys for the building, the time and these names, which is why the
 * output of toJson cannot be fed back to fromJson.
 */
#include "core/model/ticket/Ticket.h"

#include "core/model/ticket/TicketTime.h"
#include "core/support/JsonRead.h"

namespace halvoro {

namespace {

// A value that is not an integer matches no id, as an id the table lacks.
std::string crmName(const Json& json, std::string_view key, std::span<const CrmInfo> values) {
    const Json* id = json::find(json, key);
    return id && id->is_number_integer() ? crmValueName(values, id->get<std::int64_t>())
                                         : std::string();
}

} // namespace

Ticket Ticket::fromJson(const Json& json, std::span<const CrmInfo> crmValues) {
    Ticket ticket;
    ticket.id = json::requiredInteger(json, "id");
    ticket.userId = json::requiredInteger(json, "user_id");
    ticket.buildingId = json::integer(json, "hv_building_id");
    ticket.buildingName = json::text(json, "building_name");
    ticket.userName = json::text(json, "user_name");
    ticket.mobile = json::text(json, "mobile");
    ticket.title = json::text(json, "title");
    // The name is copied at reading time: a table that changes later does not alter tickets
    // already read.
    ticket.status = crmName(json, "enum_status", crmValues);
    ticket.section = crmName(json, "enum_section", crmValues);
    // A missing text throws, while one that is present but does not parse only leaves the time
    // unset.
    ticket.updatedAt = parseTicketTime(json::requiredText(json, "updated_at"));
    ticket.canSendSms = json::requiredInteger(json, "can_send_sms") == 1;
    return ticket;
}

Json Ticket::toJson() const {
    Json json = Json::object();
    json["id"] = id;
    json["user_id"] = userId;
    json["building_id"] = buildingId;
    json["building_name"] = buildingName;
    json["user_name"] = userName;
    json["mobile"] = mobile;
    json["title"] = title;
    json["status"] = status;
    json["section"] = section;
    json["date_time"] = updatedAt ? Json(ticketTimeText(*updatedAt)) : Json();
    json["can_send_sms"] = canSendSms;
    return json;
}

} // namespace halvoro
