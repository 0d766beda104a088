#pragma once

#include "core/model/ticket/CrmInfo.h"
#include "core/model/ticket/TicketConversation.h"
#include "core/support/Json.h"

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace halvoro {

// A building's support ticket. The default one (`id` 0) stands for a building without a ticket:
// the first message sent creates it.
struct Ticket {
    std::int64_t id = 0;
    std::int64_t userId = 0;
    std::int64_t buildingId = 0;
    std::string buildingName;
    std::string userName;
    std::string mobile;
    std::string title;
    // Names from the support desk's value table; "" when the table has no such value.
    std::string status;
    std::string section;
    // Unset when the server's text does not parse.
    std::optional<QDateTime> updatedAt;
    bool canSendSms = false;
    // Newest first; filled page by page as the messages are fetched, never read or written.
    std::vector<TicketConversation> conversations;
    // Its messages are being fetched; not read or written.
    bool isLoading = false;

    // "id", "user_id", "updated_at" (a text) and "can_send_sms" (an integer, true only for 1)
    // are required; the texts are "" when null and "hv_building_id" 0 when absent or null;
    // "enum_status" and "enum_section" are looked up by id in `crmValues`. Throws
    // json::JsonReadError.
    static Ticket fromJson(const Json& json, std::span<const CrmInfo> crmValues);
    // {"id", "user_id", "building_id", "building_name", "user_name", "mobile", "title",
    // "status", "section", "date_time", "can_send_sms"}: the time as local
    // "yyyy-MM-dd HH:mm:ss", null when unset.
    Json toJson() const;
};

} // namespace halvoro
