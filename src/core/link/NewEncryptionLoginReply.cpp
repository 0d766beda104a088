// The session set-up from a board's login reply, part of NewEncryptionPacketHandler.
#include "core/link/NewEncryptionPacketHandler.h"
#include "core/link/PacketKeys.h"
#include "core/link/PacketLogContext.h"
#include "core/protocol/wire/NewEncryptionHeader.h"
#include "core/protocol/wire/NewEncryptionKeys.h"
#include "core/protocol/wire/NewEncryptionMethods.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonCodec.h"

#include <QString>

#include <algorithm>
#include <stdexcept>

namespace halvoro {
namespace {

// A value present and not null.
const Json* present(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

// An integer as is; any other value through its text, read as a decimal integer; 0 when that
// text is no integer.
std::int64_t integerOrText(const Json& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    bool ok = false;
    const qlonglong number = QString::fromStdString(text).trimmed().toLongLong(&ok);
    return ok ? number : 0;
}

// The reply's JSON object: the text trimmed and cut after its last "}". None without a "}".
std::optional<Json> replyObject(const QByteArray& plaintext) {
    const QString text = QString::fromUtf8(plaintext).trimmed();
    const qsizetype lastBrace = text.lastIndexOf(u'}');
    if (lastBrace < 0) return std::nullopt;
    Json json = parseJson(text.first(lastBrace + 1).toStdString(), JsonLimits::boardMessage());
    if (!json.is_object()) throw std::runtime_error("the login reply is not an object");
    return json;
}

} // namespace

void NewEncryptionPacketHandler::updateSessionFromLoginResponse(const QByteArray& plaintext,
                                                                PacketKeys& keys,
                                                                PacketLogContext context) {
    try {
        const std::optional<Json> reply = replyObject(plaintext);
        if (!reply) return;
        const Json* sessionId = present(*reply, "sessionId");
        const Json* sessionInfo = present(*reply, "sessionInfo");
        const Json* counter = present(*reply, "sessionCounter");
        if (sessionInfo && !sessionInfo->is_string())
            throw std::runtime_error("\"sessionInfo\" is not a text");

        const std::int64_t replyCounter = std::clamp<std::int64_t>(
            counter ? integerOrText(*counter) : 0, 0, NewEncryptionHeader::kLastCounter);
        // Under the same session key the send counter only grows: a counter used again would use
        // a nonce again. Only a new key may start the count where the board says.
        const auto keepCounterGrowing = [&] {
            keys.sessionCounter = std::max(keys.sessionCounter, replyCounter);
        };
        if (!sessionId) return keepCounterGrowing();
        keys.sessionId = integerOrText(*sessionId);
        keys.loginRequired = false;
        if (!sessionInfo || sessionInfo->get<std::string>().empty()) return keepCounterGrowing();
        keys.sessionInfo = QByteArray::fromStdString(sessionInfo->get<std::string>());
        if (keys.commonKey.size() < NewEncryptionMethods::kKeySize) {
            keepCounterGrowing();
            throw std::runtime_error("no common key to derive the session key from");
        }
        const QByteArray sessionKey = NewEncryptionKeys::makeSessionKey(
            NewEncryptionMethods::uint32To4BytesLe(*keys.sessionId), keys.sessionInfo,
            keys.commonKey);
        if (sessionKey == keys.sessionKey) return keepCounterGrowing();
        keys.sessionKey = sessionKey;
        keys.sessionCounter = replyCounter;
        keys.sessionKeyCounters.reset();
        context.add("newSessionId", *keys.sessionId)
            .log(AppLogger::Level::Debug, "session key updated from login response");
    } catch (const std::exception& error) {
        context.add("error", std::string(error.what()))
            .log(AppLogger::Level::Error, "login response session update failed");
    }
}

} // namespace halvoro
