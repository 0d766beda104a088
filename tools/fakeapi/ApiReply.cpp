/*
 * Builds the answers that routes send back; the fixed error answers here all pass through `json`,
 * so `jsonText` decides how their bodies are written.
 */
#include "ApiReply.h"

#include "core/support/JsonCodec.h"

namespace halvoro::fakeapi {

QByteArray jsonText(const Json& value) {
    return QByteArray::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

ApiReply ApiReply::json(const Json& value, int status) {
    return {status, jsonText(value), "application/json", {}};
}

ApiReply ApiReply::bytes(QByteArray body, QByteArray contentType) {
    return {200, std::move(body), std::move(contentType), {}};
}

ApiReply ApiReply::invalid(const std::string& field, const std::string& message, int status) {
    // The message goes out twice: field "id" with message "x" gives {"message": "x", "errors":
    // {"id": ["x"]}}.
    return json({{"message", message}, {"errors", {{field, Json::array({message})}}}}, status);
}

ApiReply ApiReply::unauthenticated() {
    return json({{"message", "Unauthenticated."}}, 401);
}

ApiReply ApiReply::notFound() {
    return json({{"message", "Not found."}}, 404);
}

} // namespace halvoro::fakeapi
