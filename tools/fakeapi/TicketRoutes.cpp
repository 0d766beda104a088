// The support desk's tickets of a building and their messages.
#include "ApiData.h"
#include "ApiRoutes.h"
#include "core/support/JsonCodec.h"

namespace halvoro::fakeapi {
namespace {

// The ticket id appended to the path, else the "ticket_id" parameter; 0 when neither.
std::int64_t ticketIdOf(const ApiRequest& request) {
    // An id in the path wins over the parameter, and one that is not an integer is refused as not
    // found instead of falling back to it.
    if (!request.extraSegments.empty()) {
        const auto id = parseInteger(request.extraSegments.front());
        if (!id) throw Refusal(ApiReply::notFound());
        return *id;
    }
    // The 0 for no id at all is what makes the answer endpoint open a new ticket.
    return request.param("ticket_id") ? requiredInteger(request, "ticket_id") : 0;
}

// The name comes from the user record and is empty when absent there; the other two are the
// account's own fields.
TicketAuthor authorOf(const Account& account) {
    return {account.crmId, account.user.value("name", std::string()), account.mobile};
}

} // namespace

void ApiRoutes::addTicketRoutes() {
    add("/api/tickets/index", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            const std::int64_t buildingId = requiredInteger(request, "hv_building_id");
            // Throws a Refusal for a building the caller does not reach, so the list below is not
            // built for it.
            callersBuilding(data_, caller, buildingId);
            // ticketsOf returns the whole list, so it is always presented as page 1 of 1.
            return ApiReply::json({{"authUserId", caller.account->crmId},
                                   {"tickets",
                                    {{"current_page", 1},
                                     {"last_page", 1},
                                     {"data", data_.tickets.ticketsOf(buildingId)}}}});
        });

    add("/api/tickets/getConversation", Access::user,
        [this](const ApiRequest& request, const Caller&) {
            const std::int64_t page = request.param("page") ? requiredInteger(request, "page") : 1;
            const auto conversations = data_.tickets.page(ticketIdOf(request), page);
            // Only an unknown ticket ends here; a page past the last is a normal answer with empty
            // "data".
            if (!conversations) return ApiReply::notFound();
            return ApiReply::json({{"conversations", *conversations}});
        });

    add("/api/tickets/answer", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            const std::int64_t ticketId = ticketIdOf(request);
            std::int64_t buildingId = 0;
            // The building matters only when a ticket is opened. For an existing one it stays 0,
            // and the desk does not read it.
            if (ticketId == 0) {
                buildingId = requiredInteger(request, "hv_building_id");
                callersBuilding(data_, caller, buildingId);
            }
            std::vector<AttachedFile> files;
            for (const FormPart* part : request.files())
                files.push_back({part->fileName.value_or(part->name), part->bytes});
            // The arguments are evaluated before the call, so a request refused for its missing
            // "message" stores nothing. The title is used only for a new ticket.
            const auto stored = data_.tickets.answer(
                ticketId, buildingId, request.param("title").value_or(""),
                required(request, "message"), authorOf(*caller.account), std::move(files));
            if (!stored) return ApiReply::notFound();
            return ApiReply::json({{"ticketConversation", *stored}});
        });

    // The message id and then the file's address follow the path.
    add("api/tickets/download", Access::user, [this](const ApiRequest& request, const Caller&) {
        const auto& segments = request.extraSegments;
        if (segments.size() < 2) return ApiReply::notFound();
        std::string address = segments[1];
        // An address ends in the file's title, which may hold slashes that split it into segments.
        // Joining them again turns "41-0-a" and "b.txt" into "41-0-a/b.txt", the key the desk
        // stored.
        for (std::size_t i = 2; i < segments.size(); ++i)
            address += "/" + segments[i];
        const auto messageId = parseInteger(segments[0]);
        // A message id that is not an integer ends as not found, just like an unknown file.
        const auto file = messageId ? data_.tickets.file(*messageId, address) : std::nullopt;
        return file ? ApiReply::bytes(*file) : ApiReply::notFound();
    });
}

} // namespace halvoro::fakeapi
