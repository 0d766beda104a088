/*
 * Turns a header and plaintext into an encrypted packet, and a received packet back into a legacy
 * frame. Sealing writes the header first, because the cipher authenticates those very bytes.
 * Opening parses the header, rewraps a plain packet as it is, and hands an encrypted one to a
 * shared step that deciphers and verifies it. The forms that take a key make a cipher for one
 * call; the others use one that the caller keeps.
 */
#include "core/protocol/wire/NewEncryptionPacket.h"

#include "core/protocol/wire/GcmCipher.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "core/protocol/wire/NewEncryptionMethods.h"

namespace halvoro {

QByteArray NewEncryptionPacket::seal(const NewEncryptionHeader& header, const QByteArray& key,
                                     const QByteArray& plaintext) {
    GcmCipher cipher(key);
    return seal(header, cipher, plaintext);
}

QByteArray NewEncryptionPacket::seal(const NewEncryptionHeader& header, GcmCipher& cipher,
                                     QByteArrayView plaintext) {
    constexpr qsizetype headerSize = NewEncryptionHeader::kSize;
    // A 10-byte plaintext gives 46 bytes: 20 of header, 10 of ciphertext and 16 of tag.
    QByteArray packet(headerSize + plaintext.size() + GcmCipher::kTagSize, Qt::Uninitialized);
    header.writeTo(packet.data());
    const NewEncryptionMethods::Nonce nonce = NewEncryptionMethods::packetNonce(header.counter);
    // The header view and the output lie in the same buffer. The packet is not shared, so data()
    // does not reallocate it and the view stays valid.
    cipher.seal(QByteArrayView(packet).first(headerSize), QByteArrayView(nonce), plaintext,
                packet.data() + headerSize);
    return packet;
}

// The session key is derived from what the login reply brings, so that reply cannot be enciphered
// with it. The result refers to one of the two key arguments and must not outlive them.
const QByteArray& NewEncryptionPacket::decryptionKey(const NewEncryptionHeader& header,
                                                     const QByteArray& commonKey,
                                                     const QByteArray& sessionKey) {
    return header.usesCommonSession() || header.isLogin() ? commonKey : sessionKey;
}

std::optional<QByteArray> NewEncryptionPacket::open(const QByteArray& packet,
                                                    const QByteArray& key) {
    const auto header = NewEncryptionHeader::parse(packet);
    if (!header) return std::nullopt;
    if (!header->encrypted())
        return LegacyFrame::legacyFrame(false, {header->group, header->command},
                                        packet.mid(NewEncryptionHeader::kSize));
    // Stops short keys early, including the empty one that a failed common key derivation leaves.
    if (key.size() < NewEncryptionMethods::kKeySize) return std::nullopt;
    // Setting up the cipher is inside the try as well, so a key it refuses gives none instead of
    // an exception.
    try {
        GcmCipher cipher(key);
        return openBody(packet, *header, cipher);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<QByteArray> NewEncryptionPacket::open(const QByteArray& packet, GcmCipher& cipher) {
    const auto header = NewEncryptionHeader::parse(packet);
    if (!header) return std::nullopt;
    if (!header->encrypted())
        return LegacyFrame::legacyFrame(false, {header->group, header->command},
                                        packet.mid(NewEncryptionHeader::kSize));
    return openBody(packet, *header, cipher);
}

// The packet must hold at least the 20 header bytes, as a successful parse ensures, because the
// slices below rely on it.
std::optional<QByteArray> NewEncryptionPacket::openBody(const QByteArray& packet,
                                                        const NewEncryptionHeader& header,
                                                        GcmCipher& cipher) {
    constexpr qsizetype headerSize = NewEncryptionHeader::kSize;
    constexpr qsizetype frameHeaderSize = LegacyFrame::kHeaderSize;
    const QByteArrayView whole(packet);
    const QByteArrayView body = whole.sliced(headerSize);
    // A body of exactly 16 bytes is a tag alone and gives a frame of just its three header bytes.
    if (body.size() < GcmCipher::kTagSize) return std::nullopt;
    // Deciphered straight into the frame, after its three header bytes.
    QByteArray frame(frameHeaderSize + body.size() - GcmCipher::kTagSize, Qt::Uninitialized);
    // The flag is 0 because the frame carries plaintext, so the legacy reader does not try to
    // decipher it again.
    frame[0] = '\0';
    frame[1] = char(header.group);
    frame[2] = char(header.command);
    const NewEncryptionMethods::Nonce nonce = NewEncryptionMethods::packetNonce(header.counter);
    try {
        // The header is authenticated as received, so a changed byte 1 fails here although parse
        // does not read it.
        cipher.open(whole.first(headerSize), QByteArrayView(nonce), body,
                    frame.data() + frameHeaderSize);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return frame;
}

} // namespace halvoro
