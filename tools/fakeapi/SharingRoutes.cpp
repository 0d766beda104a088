// Items shared from one building into another: the confirmation code, the move, a removal.
#include "ApiData.h"
#include "ApiRoutes.h"
#include "core/support/JsonCodec.h"

namespace halvoro::fakeapi {
namespace {

// The id the client appends to the endpoint's path.
std::int64_t pathId(const ApiRequest& request) {
    const auto id =
        request.extraSegments.size() == 1 ? parseInteger(request.extraSegments[0]) : std::nullopt;
    if (!id) throw Refusal(ApiReply::notFound());
    return *id;
}

} // namespace

void ApiRoutes::addSharingRoutes() {
    add("/api/building/items/shareItems/shareItemVerifyCode", Access::user,
        [this](const ApiRequest& request, const Caller&) {
            if (!data_.accounts.findBuilding(pathId(request)).second)
                return ApiReply::invalid("building_id", "The selected building is invalid.");
            return ApiReply::ok();
        });

    add("/api/building/items/shareItems/shareItemConfirmation", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            pathId(request);
            const Json& body = request.jsonBody();
            const auto member = [&body](const char* key) {
                return body.is_object() && body.contains(key) ? body[key] : Json();
            };
            const Json list = member("shared_list");
            const Json destination = member("dest_building_id");
            const Json code = member("code");
            if (!list.is_array())
                return ApiReply::invalid("shared_list", "The shared list is required.");
            if (!destination.is_number_integer())
                return ApiReply::invalid("dest_building_id", "The building is required.");
            if (!code.is_string() || code.get<std::string>().empty())
                return ApiReply::invalid("code", "The code is required.");
            callersBuilding(data_, caller, destination.get<std::int64_t>());
            return ApiReply::json({{"totalRows", list.size()}});
        });

    add("/api/building/items/shareItems/destroy", Access::user,
        [](const ApiRequest& request, const Caller&) {
            pathId(request);
            return ApiReply::bytes("ok", "text/plain");
        });
}

} // namespace halvoro::fakeapi
