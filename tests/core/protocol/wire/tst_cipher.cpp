#include "core/protocol/wire/Cipher.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

QByteArray hex(const char* digits) {
    return QByteArray::fromHex(digits);
}

std::string keyTextOf(const QByteArray& keyBytes) {
    return keyBytes.toStdString();
}

} // namespace

// FIPS-197 appendix C.1 (AES-128) and C.2 (AES-192).
TEST(Cipher, MatchesTheFips197ExampleVectors) {
    const Cipher aes128("000102030405060708090a0b0c0d0e0f");
    ASSERT_EQ(aes128.key(), hex("000102030405060708090a0b0c0d0e0f"));
    const QByteArray plain = hex("00112233445566778899aabbccddeeff");
    EXPECT_EQ(aes128.encrypt(plain).first(16).toHex(), "69c4e0d86a7b0430d8cdb78070b4c55a");
    EXPECT_EQ(aes128.decryptBytes(hex("69c4e0d86a7b0430d8cdb78070b4c55a")), plain);

    // 24 key bytes that are not 32 characters are taken as they are.
    const Cipher aes192(keyTextOf(hex("000102030405060708090a0b0c0d0e0f1011121314151617")));
    ASSERT_EQ(aes192.key().size(), 24);
    EXPECT_EQ(aes192.encrypt(plain).first(16).toHex(), "dda97ca4864cdfe06eaf70a0ec0d7191");
}

// NIST SP 800-38A F.1.1/F.1.2 (ECB-AES128): four blocks, each enciphered on its own.
TEST(Cipher, MatchesTheSp80038aEcbVectors) {
    const Cipher cipher("2b7e151628aed2a6abf7158809cf4f3c");
    const QByteArray plain = hex("6bc1bee22e409f96e93d7e117393172a"
                                 "ae2d8a571e03ac9c9eb76fac45af8e51"
                                 "30c81c46a35ce411e5fbc1191a0a52ef"
                                 "f69f2445df4f9b17ad2b417be66c3710");
    const QByteArray expected = hex("3ad77bb40d7a3660a89ecaf32466ef97"
                                    "f5d3d58503b9699de785895a96fdbaaf"
                                    "43b1cd7f598ece23881b00e3ed030688"
                                    "7b0c785e27e8ad3f8223207104725dd4");
    const QByteArray sealed = cipher.encrypt(plain);
    ASSERT_EQ(sealed.size(), 80) << "block-aligned input gains a whole padding block";
    EXPECT_EQ(sealed.first(64).toHex(), expected.toHex());
    EXPECT_EQ(cipher.decryptBytes(sealed.last(16)), QByteArray(16, '\x10'));
    EXPECT_EQ(cipher.decryptBytes(expected), plain);
}

TEST(Cipher, KeyTextRules) {
    EXPECT_EQ(Cipher("00112233445566778899AABBCCDDEEFF").key(),
              hex("00112233445566778899aabbccddeeff"));
    EXPECT_EQ(Cipher("abcdefghijklmnop").key(), QByteArray("abcdefghijklmnop"));
    EXPECT_THROW(Cipher("0011223344556677889900112233445g"), CipherError);
    // 32 bytes but 16 characters: its UTF-8 bytes, an AES-256 key.
    const std::string persian16 = "سلامسلامسلامسلام";
    ASSERT_EQ(persian16.size(), 32u);
    const Cipher aes256(persian16);
    EXPECT_EQ(aes256.key().size(), 32);
    EXPECT_EQ(aes256.decryptBytes(aes256.encrypt("x")), QByteArray("x").append(15, '\x0f'));
}

TEST(Cipher, TextFormsRoundTripAndFailSafely) {
    const Cipher cipher("0123456789abcdef");
    const std::string text = "{\"token\":\"ä\"}";
    EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(cipher.encryptString(text))).size(),
              16);
    const std::string zeroPadded = cipher.encryptStringWithZeroPadding(text);
    EXPECT_EQ(zeroPadded, cipher.encryptStringForServer(text));
    EXPECT_EQ(cipher.decryptBase64(zeroPadded), text + std::string(16 - text.size(), '\0'));
    EXPECT_EQ(cipher.encryptStringWithZeroPadding(""), "");

    const Cipher unusable("short");
    EXPECT_EQ(unusable.encryptString(text), "");
    EXPECT_EQ(unusable.encryptStringWithZeroPadding(text), "");
    EXPECT_EQ(unusable.encryptStringForServer(text), "");
    EXPECT_THROW(unusable.encrypt("x"), CipherError);
    EXPECT_THROW(cipher.decrypt(QByteArray(15, 'x')), CipherError);
    EXPECT_THROW(cipher.decryptBase64("not base64!"), CipherError);
}

// Handed over in pieces, a text seals to what the whole cipher gives for it in one go, wherever
// the pieces end: inside a block, at one, across the Base64 groups of three, or past the
// sealer's own steps.
TEST(CipherSealer, SealsATextInPiecesAsTheWholeCipherDoes) {
    const Cipher cipher("2b7e151628aed2a6abf7158809cf4f3c");
    std::string text(200'000, '\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = char('a' + i % 23);
    for (const std::size_t length : {0, 1, 15, 16, 17, 47, 48, 49, 200'000}) {
        const std::string_view plain(text.data(), length);
        const QByteArray whole = cipher.encrypt(QByteArray(plain.data(), qsizetype(length)));
        for (const std::size_t piece : {1, 3, 16, 17, 50'000, 200'000}) {
            SCOPED_TRACE(testing::Message() << length << " bytes in pieces of " << piece);
            if (length > 100 && piece < 16) continue; // a byte at a time is slow for no new case
            CipherSealer sealer(cipher, length);
            for (std::size_t at = 0; at < length; at += piece)
                sealer.append(plain.substr(at, piece));
            EXPECT_EQ(sealer.finish(), whole.toBase64().toStdString());
        }
    }
    EXPECT_THROW(CipherSealer(Cipher("short")), CipherError);
}
