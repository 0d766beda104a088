/*
 * Lets a test steer the server through requests under the control prefix and read back what the
 * server saw. A posted fault is checked in full before it joins the queue, and takeFault later
 * hands out the earliest queued one that catches a path, using up its count. Queued faults and the
 * request log share no state with each other, so clearing one leaves the other as it was. The
 * codes are read from the account store, which this class only refers to and which must outlive
 * it.
 */
#include "TestControl.h"

#include "AccountStore.h"
#include "ApiRequest.h"
#include "core/support/JsonCodec.h"

#include <QHttpServerResponder>
#include <QMetaEnum>

#include <stdexcept>

namespace halvoro::fakeapi {
namespace {

// The HTTP server writes only the statuses it has a reason phrase for.
bool isKnownStatus(int status) {
    // valueToKey gives null for a number the enum does not name, so 404 is known and 799 is not.
    return QMetaEnum::fromType<QHttpServerResponder::StatusCode>().valueToKey(status) != nullptr;
}

// An absent member and an explicit null both give the fallback. A value that cannot be converted
// throws Json::exception, which fromJson turns into its own error.
template <typename T> T optionalMember(const Json& json, const char* key, T fallback) {
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) return fallback;
    return found->get<T>();
}

} // namespace

// Every refusal of a member leaves as std::invalid_argument, the one type handle turns into a 400
// answer. The object test must come first, since value() throws on anything else.
Fault Fault::fromJson(const Json& json) {
    if (!json.is_object() || !json.value("path", Json()).is_string())
        throw std::invalid_argument("a fault needs a \"path\" text");
    Fault fault;
    try {
        fault.path = json["path"].get<std::string>();
        // Request paths start with a slash, so "api/getStatus" is stored as "/api/getStatus" to be
        // able to match.
        if (!fault.path.starts_with('/')) fault.path.insert(fault.path.begin(), '/');
        if (json.contains("status") && !json["status"].is_null())
            fault.status = json["status"].get<int>();
        // A body given as JSON rather than as its text is sent as its text.
        if (const auto body = json.find("body"); body != json.end() && !body->is_null())
            fault.body = body->is_string() ? QByteArray::fromStdString(body->get<std::string>())
                                           : jsonText(*body);
        fault.location = optionalMember(json, "location", std::string());
        fault.malformed = optionalMember(json, "malformed", false);
        fault.drop = optionalMember(json, "drop", false);
        fault.delayMs = optionalMember(json, "delayMs", 0);
        fault.times = optionalMember(json, "times", 1);
    } catch (const Json::exception& error) {
        throw std::invalid_argument(std::string("a fault member has the wrong type: ") +
                                    error.what());
    }
    if (fault.status && !isKnownStatus(*fault.status))
        throw std::invalid_argument("status " + std::to_string(*fault.status) +
                                    " has no reason phrase");
    // A count of 0 must be refused: takeFault counts down only positive values, so 0 would act
    // like -1 and last until cleared.
    if (fault.delayMs < 0 || fault.times == 0 || fault.times < -1)
        throw std::invalid_argument("\"delayMs\" must be 0 or more, \"times\" -1 or more than 0");
    return fault;
}

// Matches whole segments only: "/api/tickets" catches "/api/tickets/index" but not
// "/api/ticketsOld".
bool Fault::catches(std::string_view requestPath) const {
    return requestPath == path ||
           (requestPath.starts_with(path) && requestPath.substr(path.size()).starts_with('/'));
}

ApiReply TestControl::handle(const ApiRequest& request) {
    // The path must be at least as long as the prefix, or substr throws std::out_of_range; the
    // caller sends only control paths here.
    const std::string_view what = std::string_view(request.path()).substr(prefix.size());
    if (what == "fault") {
        try {
            faults_.push_back(Fault::fromJson(request.jsonBody()));
        } catch (const std::invalid_argument& error) {
            return ApiReply::json({{"message", error.what()}}, 400);
        }
        return ApiReply::ok();
    }
    if (what == "faults/clear") {
        faults_.clear();
        return ApiReply::ok();
    }
    if (what == "requests") return ApiReply::json(requests_);
    if (what == "requests/clear") {
        requests_ = Json::array();
        return ApiReply::ok();
    }
    if (what == "codes") return ApiReply::json(accounts_.lastCodes());
    return ApiReply::notFound();
}

void TestControl::record(const ApiRequest& request) {
    requests_.push_back(request.record());
}

// Faults on the same path apply one after another in the order they were queued. With times 2, the
// first call leaves 1 and the second reaches 0 and removes the fault.
std::optional<Fault> TestControl::takeFault(std::string_view path) {
    for (auto fault = faults_.begin(); fault != faults_.end(); ++fault) {
        if (!fault->catches(path)) continue;
        // Copied before the count changes, because erase destroys the element and invalidates the
        // iterator; the return right after keeps the loop from advancing it.
        Fault taken = *fault;
        if (fault->times > 0 && --fault->times == 0) faults_.erase(fault);
        return taken;
    }
    return std::nullopt;
}

} // namespace halvoro::fakeapi
