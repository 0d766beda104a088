/*
 * Collects named values of three kinds and joins them to a message as text. The add() overloads
 * return the context so that calls can be chained, and log() calls line() only once the level is
 * known to be enabled.
 */
#include "core/link/PacketLogContext.h"

#include "core/protocol/wire/NewEncryptionHeader.h"

namespace halvoro {

PacketLogContext::PacketLogContext(const NewEncryptionHeader& header) {
    // The cast picks the overload: a narrower integer converts equally well to int64 and to bool,
    // so the call would be ambiguous without it.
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
    fields_.append({name, value});
    return *this;
}

PacketLogContext& PacketLogContext::add(const char* name, bool value) {
    fields_.append({name, value});
    return *this;
}

// Pass a std::string, not a bare const char*: a pointer converts to bool first and would be logged
// as true.
PacketLogContext& PacketLogContext::add(const char* name, std::string value) {
    fields_.append({name, std::move(value)});
    return *this;
}

QString PacketLogContext::line(const char* message) const {
    QString text = QLatin1String(message);
    for (const Field& field : fields_) {
        text += QLatin1Char(' ') + QLatin1String(field.name) + QLatin1Char('=');
        // The last branch takes whatever is neither number nor flag as a string, so another kind
        // in the variant needs its own branch or std::get throws.
        if (const auto* number = std::get_if<std::int64_t>(&field.value))
            text += QString::number(*number);
        else if (const auto* flag = std::get_if<bool>(&field.value))
            text += *flag ? QLatin1String("true") : QLatin1String("false");
        else
            text += QString::fromStdString(std::get<std::string>(field.value));
    }
    return text;
}

void PacketLogContext::log(AppLogger::Level level, const char* message) const {
    if (AppLogger::enabled(level)) AppLogger::write(level, line(message));
}

} // namespace halvoro
