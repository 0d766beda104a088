#pragma once

#include "ApiReply.h"
#include "core/support/JsonCodec.h"

#include <QByteArray>

#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace halvoro::fakeapi {

class AccountStore;
class ApiRequest;

// A fault a test asks for: how the next requests to a path are answered instead.
struct Fault {
    // The endpoint's path; it also catches requests with segments appended to it.
    std::string path;
    // An answer with this status and `body` instead of the endpoint's; none: the endpoint's.
    std::optional<int> status;
    QByteArray body;
    // Sent as the answer's Location header (a redirect, with a 3xx status).
    std::string location;
    // An answer that is not JSON at all.
    bool malformed = false;
    // No answer: the connection is closed.
    bool drop = false;
    // The answer (or the close) waits this long; the server serves others meanwhile.
    int delayMs = 0;
    // How many requests it applies to; -1: until cleared.
    int times = 1;

    // From {"path", "status"?, "body"? (a text, or JSON sent as its text), "location"?,
    // "malformed"?, "drop"?, "delayMs"?, "times"?};
    // throws std::invalid_argument for another shape.
    static Fault fromJson(const Json& json);
    bool catches(std::string_view requestPath) const;
};

// The test control under "/_fake/": faults to apply, every other request received, and the
// one-time codes sent.
//   POST /_fake/fault {fault}    POST /_fake/faults/clear
//   GET  /_fake/requests         POST /_fake/requests/clear
//   GET  /_fake/codes
class TestControl {
public:
    static constexpr std::string_view prefix = "/_fake/";

    explicit TestControl(const AccountStore& accounts) : accounts_(accounts) {}

    ApiReply handle(const ApiRequest& request);
    void record(const ApiRequest& request);
    // The first fault that catches the path, counted as used once.
    std::optional<Fault> takeFault(std::string_view path);

private:
    const AccountStore& accounts_;
    std::deque<Fault> faults_;
    Json requests_ = Json::array();
};

} // namespace halvoro::fakeapi
