#include "core/link/PacketLogContext.h"

#include "core/link/NewEncryptionHeader.h"

namespace halvoro {

PacketLogContext::PacketLogContext(const NewEncryptionHeader& header) {
    add("group", std::int64_t(header.group));
    add("command", std::int64_t(header.command));
    add("encrypted", header.encrypted());
    add("useCommonKey", header.usesCommonSession());
    add("transmitterId", header.transmitterId);
    add("receiverId", header.deviceId);
    add("sessionId", header.sessionId);
    add("counter", header.counter);
}

PacketLogContext& PacketLogContext::add(const char* name, std::int64_t value) {
    return add(name, QString::number(value));
}

PacketLogContext& PacketLogContext::add(const char* name, bool value) {
    return add(name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

PacketLogContext& PacketLogContext::add(const char* name, const QString& value) {
    fields_.append(QLatin1String(name) + QLatin1Char('=') + value);
    return *this;
}

QString PacketLogContext::line(const char* message) const {
    if (fields_.isEmpty()) return QLatin1String(message);
    return QLatin1String(message) + QLatin1Char(' ') + fields_.join(QLatin1Char(' '));
}

} // namespace halvoro
