#pragma once

#include "core/support/Json.h"
#include "core/support/Urls.h"

#include <QByteArray>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace halvoro {

// What the core asks of the maker's servers. The network client implements it; tests fake it.
// Every answer arrives exactly once, later, on the event loop.
class ServerGateway {
public:
    using Query = std::vector<std::pair<std::string, std::string>>;
    // The body of a successful answer; none when the request failed.
    using Answer = std::function<void(std::optional<QByteArray> body)>;

    virtual ~ServerGateway() = default;

    // Calls `endpoint` with `query` as the address's query; with the signed-in user's token
    // when `withToken`. The body arrives for a status from 200 to 299 (the reason phrase when
    // the body is empty).
    virtual void call(Urls endpoint, const Query& query, bool withToken, Answer answer) = 0;
    // Calls `endpoint` without a query, with `urlParam` as one more segment of its path.
    virtual void callAt(Urls endpoint, const std::string& urlParam, bool withToken,
                        Answer answer) = 0;
    // The same with `body`, a JSON object, as the request's body.
    virtual void callWithBody(Urls endpoint, const Json& body, bool withToken, Answer answer) = 0;
    // With `body` as the request's body and `urlParam` as one more segment of its path.
    virtual void callAtWithBody(Urls endpoint, const std::string& urlParam, const Json& body,
                                bool withToken, Answer answer) = 0;
    // Calls `endpoint` with `urlParam` (when not empty) as one more segment of its path and
    // `query` as the address's query.
    virtual void callAtWithQuery(Urls endpoint, const std::string& urlParam, const Query& query,
                                 bool withToken, Answer answer) = 0;
    // A file of this computer sent with a request: its path and the name the server is given.
    struct LocalFile {
        std::string path;
        std::string name;
    };
    // As callAtWithQuery with the signed-in user's token, the files as a multipart body: each a
    // part named `fileField` followed by its index from 0 in square brackets.
    virtual void callAtWithFiles(Urls endpoint, const std::string& urlParam, const Query& query,
                                 const std::string& fileField, const std::vector<LocalFile>& files,
                                 Answer answer) = 0;
    // A multipart POST with the signed-in user's token: `fields` as form fields and `bytes` as
    // one file whose field and file name are `fileField`. True for status 200.
    virtual void upload(Urls endpoint, const Query& fields, const std::string& fileField,
                        const QByteArray& bytes, std::function<void(bool uploaded)> answer) = 0;
    // Downloads the file `fileName`, named on the server by `urlParam`.
    virtual void download(Urls endpoint, const std::string& urlParam, const std::string& fileName,
                          Answer answer) = 0;
    // Whether the maker's server host answers a ping; false on any failure.
    virtual void checkConnectedToInternet(std::function<void(bool connected)> answer) = 0;
};

} // namespace halvoro
