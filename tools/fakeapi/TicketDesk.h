#pragma once

#include "core/support/JsonCodec.h"

#include <QByteArray>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace halvoro::fakeapi {

// Who writes a message on the support desk.
struct TicketAuthor {
    std::int64_t crmId = 0;
    std::string name;
    std::string mobile;
};

// A file attached to a message as it is sent.
struct AttachedFile {
    std::string title;
    QByteArray bytes;
};

// Support tickets of buildings and their messages, as the support desk keeps them.
class TicketDesk {
public:
    // The fixture's "tickets": ticket objects as the desk lists them, each with its
    // "conversations" (newest first); throws std::invalid_argument for another shape.
    explicit TicketDesk(const Json& tickets, std::size_t pageSize = 10);

    // The building's tickets, newest first, without their messages.
    Json ticketsOf(std::int64_t buildingId) const;
    // One page of a ticket's messages: {"current_page", "last_page", "data"}; none for an
    // unknown ticket.
    std::optional<Json> page(std::int64_t ticketId, std::int64_t page) const;
    // Adds a message to a ticket, or to a new ticket of `buildingId` titled `title` when
    // `ticketId` is 0; the stored message, or none for an unknown ticket.
    std::optional<Json> answer(std::int64_t ticketId, std::int64_t buildingId,
                               const std::string& title, const std::string& message,
                               const TicketAuthor& author, std::vector<AttachedFile> files);
    // An attached file by its message and address.
    std::optional<QByteArray> file(std::int64_t messageId, const std::string& address) const;
    // The support desk's marks: {"hv_building_id", "c"} per ticket with unread messages.
    Json unreadCounts() const;
    // The support desk's values: the names of the ticket statuses and sections the tickets'
    // "enum_status" and "enum_section" name.
    static Json valueList();

private:
    struct Ticket {
        Json record;
        // Newest first.
        std::vector<Json> messages;
        std::int64_t unread = 0;
    };
    Ticket* find(std::int64_t ticketId);
    const Ticket* find(std::int64_t ticketId) const;

    std::size_t pageSize_;
    std::vector<Ticket> tickets_;
    std::map<std::pair<std::int64_t, std::string>, QByteArray> files_;
    std::int64_t lastId_ = 0;
};

} // namespace halvoro::fakeapi
