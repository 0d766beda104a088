#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace halvoro {

struct NewEncryptionHeader;

// The diagnostic fields of an encrypted packet for the packet layer's log lines, as
// "name=value" pairs in the order they were added. Never holds a key.
class PacketLogContext {
public:
    PacketLogContext() = default;
    // The header's group, command, encrypted, useCommonKey, transmitterId, receiverId,
    // sessionId and counter.
    explicit PacketLogContext(const NewEncryptionHeader& header);

    PacketLogContext& add(const char* name, std::int64_t value);
    PacketLogContext& add(const char* name, bool value);
    PacketLogContext& add(const char* name, const QString& value);

    // "message group=1 command=2 ..."
    QString line(const char* message) const;

private:
    QStringList fields_;
};

} // namespace halvoro
