#pragma once

#include "core/support/ServerGateway.h"

#include <deque>

// The maker's servers for a test: requests wait until the test answers them, oldest first.
class FakeServerGateway final : public halvoro::ServerGateway {
public:
    struct Request {
        halvoro::ServerEndpoint endpoint;
        Query query;
        bool withToken = false;
        std::string urlParam;
        std::string fileName;
        Answer answer;
    };

    std::deque<Request> waiting;
    bool connected = true;
    int pings = 0;

    void get(halvoro::ServerEndpoint endpoint, const Query& query, bool withToken,
             Answer answer) override {
        waiting.push_back({endpoint, query, withToken, {}, {}, std::move(answer)});
    }
    void download(halvoro::ServerEndpoint endpoint, const std::string& urlParam,
                  const std::string& fileName, Answer answer) override {
        waiting.push_back({endpoint, {}, false, urlParam, fileName, std::move(answer)});
    }
    void checkConnectedToInternet(std::function<void(bool)> answer) override {
        ++pings;
        answer(connected);
    }

    // Answers the oldest waiting request with `body` (none: the request failed).
    void reply(std::optional<QByteArray> body) {
        Request request = std::move(waiting.front());
        waiting.pop_front();
        request.answer(std::move(body));
    }
};
