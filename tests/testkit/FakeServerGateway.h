/*
 * Stands in for the server side of the gateway: calls are stored with their arguments and
 * callbacks in one queue instead of going out. The test reads the queue and answers through
 * answerOldest, reply or replyUpload, which run the stored callback before they return. An upload
 * keeps its callback in `uploaded` and the other queued requests keep theirs in `answer`, so the
 * way of replying must fit the request. The connectivity check bypasses the queue and is answered
 * at once.
 */
#pragma once

#include "core/support/JsonCodec.h"
#include "core/support/ServerGateway.h"

#include <deque>
#include <optional>

// The maker's servers for a test: requests wait until the test answers them, oldest first.
class FakeServerGateway final : public halvoro::ServerGateway {
public:
    // The overrides below fill this struct by position, so a field added or moved here means
    // changing each of their initialiser lists too.
    struct Request {
        halvoro::Urls endpoint;
        Query query;
        // Calls without a token parameter record a fixed value: true for upload and
        // callAtWithFiles, false for download.
        bool withToken = false;
        std::string urlParam;
        std::string fileName;
        Answer answer;
        // An upload: its file field and bytes; `uploaded` answers it.
        std::string fileField;
        QByteArray bytes;
        std::function<void(bool)> uploaded;
        // A request with a JSON body: its text.
        std::string body;
        // The local files of a multipart request.
        std::vector<LocalFile> files;
    };

    std::deque<Request> waiting;

    // Answers the oldest waiting request to `endpoint` with `body` (none: no answer came); false
    // without one.
    bool answerOldest(halvoro::Urls endpoint, const std::optional<QByteArray>& body) {
        // Skips other endpoints without disturbing their order: with A, B, A waiting, answering B
        // leaves A, A.
        for (auto it = waiting.begin(); it != waiting.end(); ++it) {
            if (it->endpoint != endpoint) continue;
            // The request leaves the queue before its callback runs, because the callback may make
            // new calls, and their push_back would invalidate the iterator.
            Request request = std::move(*it);
            waiting.erase(it);
            request.answer(body);
            return true;
        }
        return false;
    }
    // Read at the moment of each check, so a change affects later checks only.
    bool connected = true;
    int pings = 0;

    void call(halvoro::Urls endpoint, const Query& query, bool withToken, Answer answer) override {
        waiting.push_back(
            {endpoint, query, withToken, {}, {}, std::move(answer), {}, {}, {}, {}, {}});
    }
    void callAt(halvoro::Urls endpoint, const std::string& urlParam, bool withToken,
                Answer answer) override {
        waiting.push_back(
            {endpoint, {}, withToken, urlParam, {}, std::move(answer), {}, {}, {}, {}, {}});
    }
    void callWithBody(halvoro::Urls endpoint, const halvoro::Json& body, bool withToken,
                      Answer answer) override {
        // The JSON is turned into text at once, so a test compares exactly what dump() gives, key
        // order included.
        waiting.push_back(
            {endpoint, {}, withToken, {}, {}, std::move(answer), {}, {}, {}, body.dump(), {}});
    }
    void callAtWithBody(halvoro::Urls endpoint, const std::string& urlParam,
                        const halvoro::Json& body, bool withToken, Answer answer) override {
        waiting.push_back({endpoint,
                           {},
                           withToken,
                           urlParam,
                           {},
                           std::move(answer),
                           {},
                           {},
                           {},
                           body.dump(),
                           {}});
    }
    void callAtWithQuery(halvoro::Urls endpoint, const std::string& urlParam, const Query& query,
                         bool withToken, Answer answer) override {
        waiting.push_back(
            {endpoint, query, withToken, urlParam, {}, std::move(answer), {}, {}, {}, {}, {}});
    }
    void callAtWithFiles(halvoro::Urls endpoint, const std::string& urlParam, const Query& query,
                         const std::string& fileField, const std::vector<LocalFile>& files,
                         Answer answer) override {
        // Shares `fileField` with upload, but the content is in `files` and `bytes` stays empty.
        waiting.push_back(
            {endpoint, query, true, urlParam, {}, std::move(answer), fileField, {}, {}, {}, files});
    }
    void upload(halvoro::Urls endpoint, const Query& fields, const std::string& fileField,
                const QByteArray& bytes, std::function<void(bool)> uploaded) override {
        // `answer` stays empty here, so only replyUpload fits this request.
        waiting.push_back(
            {endpoint, fields, true, {}, {}, {}, fileField, bytes, std::move(uploaded), {}, {}});
    }
    void download(halvoro::Urls endpoint, const std::string& urlParam, const std::string& fileName,
                  Answer answer) override {
        waiting.push_back(
            {endpoint, {}, false, urlParam, fileName, std::move(answer), {}, {}, {}, {}, {}});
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
    // Answers the oldest waiting request, an upload.
    void replyUpload(bool uploaded) {
        // The front request must be an upload; for other requests `uploaded` is empty, and calling
        // an empty std::function throws.
        Request request = std::move(waiting.front());
        waiting.pop_front();
        request.uploaded(uploaded);
    }
};
