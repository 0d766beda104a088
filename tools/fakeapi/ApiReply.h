#pragma once

#include "core/support/JsonCodec.h"

#include <QByteArray>

#include <string>

namespace halvoro::fakeapi {

// What a route answers: the status, the body and its type.
struct ApiReply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    // A redirect's target; empty: none.
    QByteArray location;

    static ApiReply json(const Json& value, int status = 200);
    static ApiReply bytes(QByteArray body, QByteArray contentType = "application/octet-stream");
    // The server's validation answer: {"errors": {field: [message]}}.
    static ApiReply invalid(const std::string& field, const std::string& message, int status = 422);
    static ApiReply unauthenticated();
    static ApiReply notFound();
    static ApiReply ok() { return json({{"msg", "ok"}}); }
};

// JSON text of `value`; text that is not UTF-8 is replaced rather than refused.
QByteArray jsonText(const Json& value);

} // namespace halvoro::fakeapi
