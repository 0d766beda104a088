/*
 * Converts a packet header between its fields and its 20 wire bytes. Building fills the fields for
 * a packet to send, writing lays them out at fixed offsets, and parsing reads the same offsets
 * back. A change to the layout must be made in both directions, or a header no longer survives the
 * round trip.
 */
#include "core/protocol/wire/NewEncryptionHeader.h"

#include "core/protocol/CommandTypes.h"
#include "core/protocol/wire/LittleEndian.h"
#include "core/protocol/wire/NewEncryptionMethods.h"

namespace halvoro {

NewEncryptionHeader NewEncryptionHeader::build(const Fields& fields) {
    NewEncryptionHeader header;
    // The format bit is set in a plain packet too, so byte 0 is 0x11 when encrypted and 0x10 when
    // not.
    header.flags = kPacketFlag | (fields.encrypted ? kEncryptedFlag : 0);
    header.group = fields.group;
    header.command = fields.command;
    header.transmitterId = fields.transmitterId;
    header.deviceId = fields.receiverId;
    header.sessionId = fields.sessionId;
    header.counter = fields.counter;
    return header;
}

std::optional<NewEncryptionHeader> NewEncryptionHeader::parse(const QByteArray& bytes) {
    if (bytes.size() < kSize) return std::nullopt;
    NewEncryptionHeader header;
    header.flags = static_cast<std::uint8_t>(bytes[0]);
    header.group = static_cast<std::uint8_t>(bytes[2]);
    header.command = static_cast<std::uint8_t>(bytes[3]);
    header.transmitterId = readUint32Le(bytes, 4);
    header.deviceId = readUint32Le(bytes, 8);
    header.sessionId = readUint32Le(bytes, 12);
    header.counter = readUint32Le(bytes, 16);
    return header;
}

QByteArray NewEncryptionHeader::toBytes() const {
    QByteArray bytes(kSize, Qt::Uninitialized);
    writeTo(bytes.data());
    return bytes;
}

void NewEncryptionHeader::writeTo(char* out) const {
    out[0] = char(flags);
    out[1] = '\0';
    out[2] = char(group);
    out[3] = char(command);
    int offset = 4;
    // The order of this list is the wire order: the fields land at offsets 4, 8, 12 and 16, where
    // parse reads them.
    for (std::int64_t field : {transmitterId, deviceId, sessionId, counter}) {
        NewEncryptionMethods::writeUint32Le(field, out + offset);
        offset += 4;
    }
}

bool NewEncryptionHeader::isLogin() const {
    const CommandTypeBytes login = commandTypeBytes(CommandTypes::COMM_SYS_LOGIN);
    return group == login.group && command == login.command;
}

} // namespace halvoro
