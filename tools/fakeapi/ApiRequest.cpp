/*
 * Copies an HTTP request once, in `read`, into strings, pairs and form parts; the other methods
 * then work from that copy alone. The body is tried as a multipart form first and parsed as JSON
 * only when it is not one, so `form_` and `jsonBody_` never both hold content. Where a parameter
 * or header name repeats, both the lookups and `record` take the last value.
 */
#include "ApiRequest.h"

#include "core/support/JsonCodec.h"

#include <QHttpServerRequest>
#include <QMetaEnum>
#include <QUrlQuery>

namespace halvoro::fakeapi {
namespace {

std::string methodName(QHttpServerRequest::Method method) {
    const char* name = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method));
    // The key is spelled like "Get", so upper case turns it into "GET"; a value that is no single
    // enumerator has no key and reads "UNKNOWN".
    return name ? QByteArray(name).toUpper().toStdString() : std::string("UNKNOWN");
}

const std::string* find(const TextPairs& pairs, std::string_view name) {
    // The last one wins, as when the pairs are read into a map.
    for (auto pair = pairs.rbegin(); pair != pairs.rend(); ++pair)
        if (pair->first == name) return &pair->second;
    // A null result means the name was not sent, which differs from a pointer to an empty value.
    return nullptr;
}

Json objectOf(const TextPairs& pairs) {
    Json object = Json::object();
    for (const auto& [name, value] : pairs)
        object[name] = value;
    return object;
}

} // namespace

ApiRequest ApiRequest::read(const QHttpServerRequest& request) {
    ApiRequest read;
    read.method_ = methodName(request.method());
    const QString path = request.url().path();
    read.path_ = (path.startsWith(u'/') ? path : u'/' + path).toStdString();
    for (const auto& [name, value] : request.query().queryItems(QUrl::FullyDecoded))
        read.query_.emplace_back(name.toStdString(), value.toStdString());
    // Names are lowered here because `header` compares them exactly.
    for (const auto& [name, value] : request.headers())
        read.headers_.emplace_back(name.toLower().toStdString(), value.toStdString());
    read.body_ = request.body();
    const QByteArray contentType = QByteArray::fromStdString(read.header("content-type"));
    read.form_ = readMultipartForm(contentType, read.body_);
    if (!read.form_) {
        read.jsonBody_ = parseJsonOrDiscarded(read.body_.toStdString());
        // Null replaces the discarded value, so that `jsonBody` hands out an ordinary JSON value
        // and `param` simply finds no object in it.
        if (read.jsonBody_.is_discarded()) read.jsonBody_ = nullptr;
    }
    return read;
}

std::vector<const FormPart*> ApiRequest::files() const {
    std::vector<const FormPart*> files;
    // The pointers lead into `form_`, so they are good only while this request lives and is not
    // assigned over.
    if (form_)
        for (const FormPart& part : *form_)
            if (part.fileName) files.push_back(&part);
    return files;
}

std::optional<std::string> ApiRequest::param(std::string_view name) const {
    // A parameter sent empty still counts: "?name=" gives "" and hides a form field or JSON member
    // called "name".
    if (const std::string* value = find(query_, name)) return *value;
    if (form_)
        for (auto part = form_->rbegin(); part != form_->rend(); ++part)
            if (!part->fileName && part->name == name) return part->bytes.toStdString();
    // A JSON 5 comes back as "5", just as it would from the query, so `requiredInteger` reads both
    // alike; a JSON null comes back as "null".
    if (jsonBody_.is_object())
        if (const auto member = jsonBody_.find(name); member != jsonBody_.end())
            return member->is_string() ? member->get<std::string>() : member->dump();
    return std::nullopt;
}

std::string ApiRequest::header(std::string_view name) const {
    const std::string* value = find(headers_, name);
    return value ? *value : std::string();
}

std::optional<std::string> ApiRequest::bearer() const {
    const std::string value = header("authorization");
    constexpr std::string_view prefix = "Bearer ";
    // The match is exact in case and spacing. "Bearer abc" gives "abc", and "Bearer " alone gives
    // an empty token, not none.
    if (!value.starts_with(prefix)) return std::nullopt;
    return value.substr(prefix.size());
}

Json ApiRequest::record() const {
    Json body;
    if (form_) {
        Json fields = Json::object();
        Json files = Json::array();
        for (const FormPart& part : *form_) {
            // Text fields are recorded in full, but a file part only by its description and size,
            // which keeps its bytes out of the record.
            if (!part.fileName) {
                fields[part.name] = part.bytes.toStdString();
                continue;
            }
            files.push_back({{"name", part.name},
                             {"fileName", *part.fileName},
                             {"contentType", part.contentType},
                             {"size", part.bytes.size()}});
        }
        body = {{"fields", std::move(fields)}, {"files", std::move(files)}};
    } else {
        body = QString::fromUtf8(body_).toStdString();
    }
    return {{"method", method_},
            {"path", path_},
            {"query", objectOf(query_)},
            {"headers", objectOf(headers_)},
            {"body", std::move(body)}};
}

} // namespace halvoro::fakeapi
