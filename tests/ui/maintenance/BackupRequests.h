#pragma once

#include "testkit/FakeServerGateway.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace halvoro::test {

// Whether `request` goes to `endpoint` and, when `folder` is given, to that store folder (other
// screens list folders of their own).
inline bool requestTo(const FakeServerGateway::Request& request, Urls endpoint,
                      const std::string& folder) {
    if (request.endpoint != endpoint) return false;
    if (folder.empty()) return true;
    return std::any_of(request.query.begin(), request.query.end(), [&](const auto& field) {
        return field.first == "folder_name" && field.second == folder;
    });
}

// The oldest waiting request for `endpoint` (and `folder`); null when none waits.
inline const FakeServerGateway::Request* waitingFor(FakeServerGateway& server, Urls endpoint,
                                                    const std::string& folder = {}) {
    for (const auto& request : server.waiting)
        if (requestTo(request, endpoint, folder)) return &request;
    return nullptr;
}

// Answers the oldest waiting request for `endpoint` (and `folder`); whatever waits before it
// stays. An upload counts as taken when `body` is set.
inline void answerFirst(FakeServerGateway& server, Urls endpoint, std::optional<QByteArray> body,
                        const std::string& folder = {}) {
    for (auto at = server.waiting.begin(); at != server.waiting.end(); ++at)
        if (requestTo(*at, endpoint, folder)) {
            FakeServerGateway::Request request = std::move(*at);
            server.waiting.erase(at);
            if (request.uploaded)
                request.uploaded(body.has_value());
            else
                request.answer(std::move(body));
            return;
        }
    ADD_FAILURE() << "no request waits for that endpoint";
}

} // namespace halvoro::test
