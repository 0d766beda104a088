#pragma once

#include "core/support/AppLogger.h"

#include <QString>
#include <QVarLengthArray>

#include <cstdint>
#include <string>
#include <variant>

namespace halvoro {

struct NewEncryptionHeader;

// The diagnostic fields of an encrypted packet for the packet layer's log lines, as
// "name=value" pairs in the order they were added. Never holds a key. Fields are kept raw and
// formatted only when a line is actually written: every packet builds a context, few log it.
class PacketLogContext {
public:
    PacketLogContext() = default;
    // The header's group, command, encrypted, useCommonKey, transmitterId, receiverId,
    // sessionId and counter.
    explicit PacketLogContext(const NewEncryptionHeader& header);

    PacketLogContext& add(const char* name, std::int64_t value);
    PacketLogContext& add(const char* name, bool value);
    // A text as UTF-8: a board's uid fits in the string itself, where a QString would be made
    // for every packet.
    PacketLogContext& add(const char* name, std::string value);

    // "message group=1 command=2 ..."
    QString line(const char* message) const;
    // Writes the line at `level` when that level is logged.
    void log(AppLogger::Level level, const char* message) const;

private:
    struct Field {
        const char* name;
        std::variant<std::int64_t, bool, std::string> value;
    };
    QVarLengthArray<Field, 16> fields_;
};

} // namespace halvoro
