#include "core/protocol/wire/NewEncryptionPacket.h"

#include "core/protocol/wire/LegacyFrame.h"
#include "core/protocol/wire/NewEncryptionMethods.h"

namespace halvoro {

QByteArray NewEncryptionPacket::seal(const NewEncryptionHeader& header, const QByteArray& key,
                                     const QByteArray& plaintext) {
    QByteArray packet = header.toBytes();
    return packet.append(
        NewEncryptionMethods::aesGcmEncrypt(packet, header.counter, key, plaintext));
}

const QByteArray& NewEncryptionPacket::decryptionKey(const NewEncryptionHeader& header,
                                                     const QByteArray& commonKey,
                                                     const QByteArray& sessionKey) {
    return header.usesCommonSession() || header.isLogin() ? commonKey : sessionKey;
}

std::optional<QByteArray> NewEncryptionPacket::open(const QByteArray& packet,
                                                    const QByteArray& key) {
    const auto header = NewEncryptionHeader::parse(packet);
    if (!header) return std::nullopt;
    const CommandTypeBytes type{header->group, header->command};
    const QByteArray body = packet.mid(NewEncryptionHeader::kSize);
    if (!header->encrypted()) return LegacyFrame::legacyFrame(false, type, body);
    if (key.size() < NewEncryptionMethods::kKeySize) return std::nullopt;
    try {
        const QByteArray aad = packet.first(NewEncryptionHeader::kSize);
        return LegacyFrame::legacyFrame(
            false, type, NewEncryptionMethods::aesGcmDecrypt(aad, body, header->counter, key));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace halvoro
