/*
 * Keeps support tickets, their messages and the attached files in memory, starting from a fixture
 * and growing with each answer. One counter numbers tickets, messages and files alike; the
 * constructor raises it to the largest ticket or message id it reads, so new ids do not collide
 * with those. Messages are held newest first, which paging relies on, while tickets are held in
 * the order they were added and listed in reverse. File bytes sit apart from the messages, under
 * the message id and the address that the stored message names.
 */
#include "TicketDesk.h"

#include "core/support/JsonCodec.h"

#include <QDateTime>

#include <algorithm>
#include <stdexcept>

namespace halvoro::fakeapi {
namespace {

// Local time, with the fields from year down to second and zero-padded, so that comparing two
// texts also compares their times.
std::string now() {
    return QDateTime::currentDateTime()
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        .toStdString();
}

// A record without an id counts as 0, which leaves the running maximum in the constructor
// unchanged.
std::int64_t idOf(const Json& record) {
    return record.value("id", std::int64_t(0));
}

} // namespace

TicketDesk::TicketDesk(const Json& tickets, std::size_t pageSize) : pageSize_(pageSize) {
    if (!tickets.is_array()) throw std::invalid_argument("\"tickets\" is not a list");
    for (const Json& entry : tickets) {
        if (!entry.is_object() || !entry.value("id", Json()).is_number_integer())
            throw std::invalid_argument("a ticket needs an integer \"id\"");
        Ticket ticket;
        ticket.record = entry;
        // Messages and the unread count are held beside the record, so they are taken out of it;
        // otherwise ticketsOf would send them along.
        ticket.record.erase("conversations");
        ticket.record.erase("unread");
        ticket.unread = entry.value("unread", std::int64_t(0));
        for (const Json& message : entry.value("conversations", Json::array())) {
            ticket.messages.push_back(message);
            lastId_ = std::max(lastId_, idOf(message));
        }
        // With a ticket 5 whose messages go up to 9, the counter stands at 9 and the next id given
        // out is 10.
        lastId_ = std::max(lastId_, idOf(entry));
        tickets_.push_back(std::move(ticket));
    }
}

TicketDesk::Ticket* TicketDesk::find(std::int64_t ticketId) {
    // The cast only removes the const that as_const added for the shared search. The pointer holds
    // until tickets_ grows, as a push_back may move the elements.
    return const_cast<Ticket*>(std::as_const(*this).find(ticketId));
}

const TicketDesk::Ticket* TicketDesk::find(std::int64_t ticketId) const {
    const auto found = std::find_if(tickets_.begin(), tickets_.end(), [ticketId](const Ticket& t) {
        return idOf(t.record) == ticketId;
    });
    return found == tickets_.end() ? nullptr : &*found;
}

Json TicketDesk::ticketsOf(std::int64_t buildingId) const {
    Json list = Json::array();
    // New tickets are appended, so walking backwards puts the latest first. A ticket without a
    // building id compares as null and matches no building.
    for (auto ticket = tickets_.rbegin(); ticket != tickets_.rend(); ++ticket)
        if (ticket->record.value("hv_building_id", Json()) == buildingId)
            list.push_back(ticket->record);
    return list;
}

std::optional<Json> TicketDesk::page(std::int64_t ticketId, std::int64_t page) const {
    const Ticket* ticket = find(ticketId);
    if (!ticket) return std::nullopt;
    const auto count = std::int64_t(ticket->messages.size());
    const auto size = std::int64_t(pageSize_);
    // Rounds up, and an empty ticket still has one page. With 23 messages and a size of 10 this is
    // (23 + 9) / 10 = 3, and page 3 covers indexes 20 to 22.
    const std::int64_t lastPage = std::max<std::int64_t>(1, (count + size - 1) / size);
    Json data = Json::array();
    // A page below 1 or past the last gives an empty "data" rather than none, which is kept for an
    // unknown ticket.
    for (std::int64_t i = (page - 1) * size; page >= 1 && i < std::min(count, page * size); ++i)
        data.push_back(ticket->messages[std::size_t(i)]);
    return Json{{"current_page", page}, {"last_page", lastPage}, {"data", std::move(data)}};
}

std::optional<Json> TicketDesk::answer(std::int64_t ticketId, std::int64_t buildingId,
                                       const std::string& title, const std::string& message,
                                       const TicketAuthor& author,
                                       std::vector<AttachedFile> files) {
    Ticket* ticket = ticketId ? find(ticketId) : nullptr;
    // Returns before any id is drawn or anything is stored, so an unknown ticket leaves the desk
    // unchanged.
    if (ticketId && !ticket) return std::nullopt;
    if (!ticket) {
        Ticket made;
        // Status 1 and section 11 are "Open" and "Technical" in valueList, and must stay in step
        // with it.
        made.record = {
            {"id", ++lastId_},     {"user_id", author.crmId},  {"hv_building_id", buildingId},
            {"building_name", ""}, {"user_name", author.name}, {"mobile", author.mobile},
            {"title", title},      {"enum_status", 1},         {"enum_section", 11},
            {"updated_at", now()}, {"can_send_sms", 0}};
        tickets_.push_back(std::move(made));
        // Taken after the push_back, since growing the vector may move every ticket.
        ticket = &tickets_.back();
    }
    const std::int64_t messageId = ++lastId_;
    Json attached = Json::array();
    for (AttachedFile& file : files) {
        // The running index keeps two files of the same title apart: on message 41 two files
        // "a.txt" become "41-0-a.txt" and "41-1-a.txt".
        const std::string address =
            std::to_string(messageId) + "-" + std::to_string(attached.size()) + "-" + file.title;
        attached.push_back({{"id", ++lastId_},
                            {"ticket_conversation_id", messageId},
                            {"title", file.title},
                            {"address", address}});
        files_[{messageId, address}] = std::move(file.bytes);
    }
    Json stored = {{"id", messageId},
                   {"ticket_id", idOf(ticket->record)},
                   {"user_id", author.crmId},
                   {"message", message},
                   {"user_name", author.name},
                   {"created_at", now()},
                   {"files", std::move(attached)}};
    ticket->record["updated_at"] = now();
    // Goes to the front to keep the messages newest first, so page 1 starts with it.
    ticket->messages.insert(ticket->messages.begin(), stored);
    return stored;
}

std::optional<QByteArray> TicketDesk::file(std::int64_t messageId,
                                           const std::string& address) const {
    const auto found = files_.find({messageId, address});
    if (found == files_.end()) return std::nullopt;
    return found->second;
}

Json TicketDesk::unreadCounts() const {
    Json counts = Json::array();
    // One entry per ticket, not per building: two unread tickets of one building give two entries
    // with the same building id.
    for (const Ticket& ticket : tickets_)
        if (ticket.unread > 0)
            counts.push_back({{"hv_building_id", ticket.record.value("hv_building_id", Json())},
                              {"c", ticket.unread}});
    return counts;
}

Json TicketDesk::valueList() {
    // Statuses (table field 1) and sections (table field 2) share one run of ids.
    const auto value = [](std::int64_t id, std::int64_t field, const char* name) {
        return Json{{"id", id}, {"table_field_id", field}, {"name", name}, {"value", name}};
    };
    return Json::array({value(1, 1, "Open"), value(2, 1, "Answered"), value(3, 1, "Closed"),
                        value(11, 2, "Technical"), value(12, 2, "Sales")});
}

} // namespace halvoro::fakeapi
