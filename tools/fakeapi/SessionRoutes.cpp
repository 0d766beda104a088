// Sign-in, the account record and what the main service asks after a sign-in.
#include "ApiData.h"
#include "ApiRoutes.h"
#include "core/support/JsonCodec.h"

#include <QDateTime>

#include <algorithm>
#include <cctype>

namespace halvoro::fakeapi {
namespace {

// The remaining seconds of a code, which the sign-in page counts down.
constexpr int kCodeSeconds = 120;

// Accepts exactly eleven characters that start with "09" and are all digits, so "09120000000"
// passes while the ten-digit "9120000000" and a "+98" form do not. The lambda takes unsigned char
// because std::isdigit is undefined for negative values, which a plain char can hold for non-ASCII
// bytes.
bool isMobileNumber(const std::string& text) {
    return text.size() == 11 && text.starts_with("09") &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

} // namespace

// The sign-in takes two calls: newCheckPhone has a code sent to the number, and mobileLogin trades
// that code for a token. The Access::user handlers dereference caller.account without a check, so
// they rely on that access level to supply one. Handlers that capture this need the ApiRoutes
// object to stay alive and in place for as long as they can be called.
void ApiRoutes::addSessionRoutes() {
    add("/api/newCheckPhone", Access::open, [this](const ApiRequest& request, const Caller&) {
        const std::string mobile = required(request, "mobile");
        if (!isMobileNumber(mobile))
            return ApiReply::invalid("mobile", "The mobile format is invalid.");
        const std::string code = data_.accounts.sendCode(mobile);
        data_.announce("code " + mobile + " " + code);
        Json content = Json::object();
        // A number without an account still gets a code and a "sent" answer; only its content
        // stays an empty object.
        if (const Account* account = data_.accounts.find(mobile))
            content = {{"user_id", account->user.value("id", Json(0))},
                       {"name", account->user.value("name", Json(""))},
                       {"email", account->user.value("email", Json(""))}};
        return ApiReply::json(
            {{"response", "sent"}, {"message", kCodeSeconds}, {"content", std::move(content)}});
    });

    add("/api/mobileLogin", Access::open, [this](const ApiRequest& request, const Caller&) {
        const std::string mobile = required(request, "mobile");
        const std::string code = required(request, "password");
        // The two device values are not used further. The calls stand for their check alone, and
        // they come before login so that a request refused here does not reach it.
        required(request, "deviceId");
        required(request, "deviceName");
        const auto token = data_.accounts.login(mobile, code, request.param("name").value_or(""));
        // The one-time code arrives as "password", so a failed login is reported under that
        // member.
        if (!token) return ApiReply::invalid("password", "The verification code is not valid.");
        return ApiReply::json({{"token", *token}});
    });

    add("/api/synchronization", Access::user, [this](const ApiRequest&, const Caller& caller) {
        return ApiReply::json({{"user", data_.accounts.userRecord(*caller.account)}});
    });

    add("/api/getStatus", Access::user, [this](const ApiRequest&, const Caller& caller) {
        Json buildings = Json::array();
        // value() returns its own copy of the list, which the loop keeps alive after the record
        // from userRecord is gone. An account without buildings gives an empty list, and each
        // building is cut down to four members with defaults for the absent ones.
        for (const Json& building :
             data_.accounts.userRecord(*caller.account).value("buildings", Json::array()))
            buildings.push_back({{"id", building.value("id", Json(0))},
                                 {"version", building.value("version", Json(0))},
                                 {"status", building.value("status", Json("active"))},
                                 {"balance", building.value("balance", Json(0))}});
        return ApiReply::json({{"msg", "ok"},
                               {"mqVersion", ApiData::settingsVersion},
                               {"dateTime", serverTime()},
                               {"buildings", std::move(buildings)},
                               {"messages", caller.account->messages}});
    });

    add("/api/information", Access::open, [](const ApiRequest&, const Caller&) {
        // The clock is read once, so all six numbers belong to the same instant; separate reads
        // around midnight could pair the old day with hour 0.
        const QDateTime now = QDateTime::currentDateTime();
        return ApiReply::json({{"time",
                                {{"year", now.date().year()},
                                 {"month", now.date().month()},
                                 {"day", now.date().day()},
                                 {"hour", now.time().hour()},
                                 {"minute", now.time().minute()},
                                 {"second", now.time().second()}}}});
    });

    add("/api/downloadConfig", Access::user, [this](const ApiRequest&, const Caller&) {
        return ApiReply::json(data_.serverSettings());
    });

    add("/api/checkVersion", Access::open,
        [this](const ApiRequest&, const Caller&) { return ApiReply::json(data_.appVersion()); });

    add("/api/initData", Access::user, [this](const ApiRequest&, const Caller&) {
        // Only tickets with something unread are in the counts, so an empty list means that
        // nothing is unread.
        return ApiReply::json({{"ticketBagdeCount", data_.tickets.unreadCounts()},
                               {"crmInfo", data_.tickets.valueList()}});
    });

    add("/api/building/users/employeeAccessTime", Access::user,
        [this](const ApiRequest& request, const Caller& caller) {
            const std::int64_t buildingId = requiredInteger(request, "building_id");
            // Called for its refusal: it throws for a building the caller does not reach, before
            // any minutes are looked up.
            callersBuilding(data_, caller, buildingId);
            const auto& minutes = caller.account->employeeMinutes;
            const auto found = minutes.find(buildingId);
            // A building without an entry in the account's map gets 60 minutes; a stored value,
            // even 0, is sent as it is.
            return ApiReply::json(
                {{"msg", "ok"}, {"minutes", found == minutes.end() ? 60 : found->second}});
        });

    add("/api/Helps/tagSearch", Access::user, [this](const ApiRequest& request, const Caller&) {
        return ApiReply::json(data_.helpTopics(required(request, "tag")));
    });
}

} // namespace halvoro::fakeapi
