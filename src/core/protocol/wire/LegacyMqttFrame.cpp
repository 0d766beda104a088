/*
 * Builds the payload that takes a legacy frame through the broker. The header's JSON text and the
 * frame are joined, zero-filled and enciphered as one, and the text's length goes in front in
 * clear, so that a reader can tell where the frame begins after deciphering.
 */
#include "core/protocol/wire/LegacyMqttFrame.h"

#include "core/protocol/wire/Cipher.h"

namespace halvoro {

std::string MqttHeader::toJson() const {
    return R"({"id":)" + std::to_string(id) + R"(,"tick":)" + std::to_string(tick) + R"(,"uv":)" +
           std::to_string(uv) + R"(,"dv":)" + std::to_string(dv) + "}";
}

QByteArray LegacyMqttFrame::build(const MqttHeader& header, const QByteArray& frame,
                                  std::string_view keyText) {
    constexpr qsizetype block = 16;
    const std::string headerText = header.toJson();
    QByteArray plain;
    plain.reserve(qsizetype(headerText.size()) + frame.size() + block);
    plain.append(headerText.data(), qsizetype(headerText.size())).append(frame);
    // Adds 1 to 16 zeros: 45 bytes get 3, while 48 bytes get a whole block of 16.
    plain.append(block - plain.size() % block, '\0');
    const auto length = static_cast<std::uint16_t>(headerText.size());
    QByteArray payload;
    payload.append(char(length & 0xFF)).append(char(length >> 8));
    return payload.append(Cipher(keyText).encrypt(plain));
}

} // namespace halvoro
