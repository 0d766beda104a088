#pragma once

#include "MultipartForm.h"
#include "core/support/JsonCodec.h"

#include <QByteArray>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

QT_BEGIN_NAMESPACE
class QHttpServerRequest;
QT_END_NAMESPACE

namespace halvoro::fakeapi {

using TextPairs = std::vector<std::pair<std::string, std::string>>;

// A request as the routes see it. The client sends parameters as the URL query, as a JSON body
// or as multipart form fields, depending on the call; `param` looks in all three.
class ApiRequest {
public:
    static ApiRequest read(const QHttpServerRequest& request);

    const std::string& method() const { return method_; }
    // With a leading "/", whatever the client wrote.
    const std::string& path() const { return path_; }
    const TextPairs& query() const { return query_; }
    const QByteArray& body() const { return body_; }
    // The multipart body's file parts, in order.
    std::vector<const FormPart*> files() const;
    // The body read as JSON; null when it is not JSON.
    const Json& jsonBody() const { return jsonBody_; }

    // A parameter from the query, else a form field, else a member of a JSON body (a text as
    // it is, another value as its JSON text); none when no such parameter was sent.
    std::optional<std::string> param(std::string_view name) const;
    // The header's value; "" when absent. `name` in lower case.
    std::string header(std::string_view name) const;
    // The token of an "Authorization: Bearer <token>" header.
    std::optional<std::string> bearer() const;

    // The segments of the path after the endpoint's own; set when the route is chosen.
    std::vector<std::string> extraSegments;

    // What the test control lists: method, path, query, headers (lower-case names) and body
    // (its text, or a summary of the parts of a multipart body).
    Json record() const;

private:
    std::string method_;
    std::string path_;
    TextPairs query_;
    TextPairs headers_;
    QByteArray body_;
    Json jsonBody_;
    std::optional<std::vector<FormPart>> form_;
};

} // namespace halvoro::fakeapi
