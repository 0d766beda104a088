/*
 * Builds legacy MQTT payloads and takes them apart again with OpenSSL instead of the project's own
 * code, so an error shared by both directions cannot hide. A payload is a two-byte header length
 * followed by one AES-128-ECB text that holds the JSON header, the frame, a zero fill and the
 * PKCS#7 padding.
 */
#include "core/protocol/wire/LegacyMqttFrame.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <memory>

using namespace halvoro;

namespace {

constexpr char kKeyText[] = "0123456789abcdef";

// AES-128-ECB deciphered with OpenSSL directly, the PKCS#7 padding checked and removed by it.
QByteArray decipher(const QByteArray& cipherText) {
    // The unique_ptr frees the context however the function ends.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    EVP_DecryptInit_ex(context.get(), EVP_aes_128_ecb(), nullptr,
                       reinterpret_cast<const unsigned char*>(kKeyText), nullptr);
    QByteArray plain(cipherText.size(), '\0');
    int written = 0;
    int last = 0;
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    EXPECT_EQ(EVP_DecryptUpdate(context.get(), out, &written,
                                reinterpret_cast<const unsigned char*>(cipherText.constData()),
                                int(cipherText.size())),
              1);
    // With padding on, the update call holds back the last block; the final call checks it and
    // writes what remains after the bytes already written.
    EXPECT_EQ(EVP_DecryptFinal_ex(context.get(), out + written, &last), 1) << "PKCS#7 padding";
    plain.truncate(written + last);
    return plain;
}

TEST(MqttHeader, WritesItsKeysInTheWireOrder) {
    EXPECT_EQ((MqttHeader{.id = 12, .uv = 3, .tick = 0, .dv = 5}).toJson(),
              R"({"id":12,"tick":0,"uv":3,"dv":5})");
    EXPECT_EQ((MqttHeader{.id = -1, .uv = 0, .tick = 1700000000123, .dv = 0}).toJson(),
              R"({"id":-1,"tick":1700000000123,"uv":0,"dv":0})");
}

// The header text here is 32 bytes ({"id":12,"tick":0,"uv":3,"dv":5}); the frame makes up the
// rest of h + n.
TEST(LegacyMqttFrame, ZeroFillsTheLastBlockThenPadsAWholeBlock) {
    const MqttHeader header{.id = 12, .uv = 3, .tick = 0, .dv = 5};
    const qsizetype h = qsizetype(header.toJson().size());
    const struct {
        qsizetype headerAndFrame;
        qsizetype zeros;
        qsizetype payload;
    } cases[] = {
        {35, 13, 66}, {47, 1, 66},
        {48, 16, 82}, // a full last block still gets 16 zero bytes, then a block of padding
        {64, 16, 98}, {65, 15, 98},
    };
    // 35 bytes take 13 zeros to reach 48, then 16 of padding make 64, and the two length bytes
    // make 66. With 48 bytes it is 48 + 16 + 16 + 2 = 82.
    for (const auto& c : cases) {
        // The smallest case, 35 - 32, leaves a frame of exactly the three bytes that are set
        // below.
        QByteArray frame(c.headerAndFrame - h, 'f');
        frame[0] = '\0';
        frame[1] = char(2);
        frame[2] = char(7);
        const QByteArray payload = LegacyMqttFrame::build(header, frame, kKeyText);
        ASSERT_EQ(payload.size(), c.payload) << c.headerAndFrame;
        // The length is sent in the clear, low byte first.
        EXPECT_EQ(quint8(payload[0]) | quint8(payload[1]) << 8, h) << "only the header's length";
        const QByteArray plain = decipher(payload.mid(2));
        EXPECT_EQ(plain.first(h), QByteArray::fromStdString(header.toJson()));
        EXPECT_EQ(plain.sliced(h, frame.size()), frame);
        // OpenSSL has removed just the PKCS#7 padding, so the zero fill is still there to be
        // counted.
        EXPECT_EQ(plain.sliced(h + frame.size()), QByteArray(c.zeros, '\0')) << c.headerAndFrame;
    }
}

} // namespace
