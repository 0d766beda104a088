/*
 * Compares the AES-GCM and HKDF functions with published vectors, then pins what those vectors do
 * not reach: how a counter becomes a nonce, and which inputs are refused. The counter-based calls
 * are tied to the nonce-based ones by an equality check, so the vectors vouch for both forms.
 * Failures are expected as NewEncryptionError, not as an empty result.
 */
#include "core/protocol/wire/NewEncryptionMethods.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

QByteArray newEncryptionMethodsHex(const char* digits) {
    return QByteArray::fromHex(digits);
}

// Test cases 3 and 4 share this key, nonce and text. Case 4 uses the first 60 of the 64 bytes, and
// because GCM enciphers as a stream, its cipher text is the first 60 bytes of the longer one; just
// the tag has to be given anew.
const QByteArray kGcmKey = newEncryptionMethodsHex("feffe9928665731c6d6a8f9467308308");
const QByteArray kGcmIv = newEncryptionMethodsHex("cafebabefacedbaddecaf888");
const QByteArray kGcmPlain =
    newEncryptionMethodsHex("d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a72"
                            "1c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b391aafd255");
const QByteArray kGcmCipher =
    newEncryptionMethodsHex("42831ec2217774244b7221b784d0d49ce3aa212f2c02a4e035c17e2329aca12e"
                            "21d514b25466931c7d8f6a5aac84aa051ba30b396a0aac973d58e091473f5985");

// `head` is taken by value, so appending to it leaves the shared constant unchanged.
QByteArray joined(QByteArray head, const QByteArray& tail) {
    return head.append(tail);
}

} // namespace

// The published AES-GCM test vectors (McGrew and Viega, "The Galois/Counter Mode of Operation",
// test cases 1 to 4), which NIST's validation suite also uses.
TEST(NewEncryptionMethods, AesGcmMatchesThePublishedTestVectors) {
    const struct {
        const char* name;
        QByteArray key, iv, aad, plain, cipherWithTag;
    } cases[] = {
        {"test case 1",
         QByteArray(16, '\0'),
         QByteArray(12, '\0'),
         {},
         {},
         newEncryptionMethodsHex("58e2fccefa7e3061367f1d57a4e7455a")},
        {"test case 2",
         QByteArray(16, '\0'),
         QByteArray(12, '\0'),
         {},
         QByteArray(16, '\0'),
         newEncryptionMethodsHex(
             "0388dace60b6a392f328c2b971b2fe78ab6e47d42cec13bdf53a67b21257bddf")},
        {"test case 3",
         kGcmKey,
         kGcmIv,
         {},
         kGcmPlain,
         joined(kGcmCipher, newEncryptionMethodsHex("4d5c2af327cd64a62cf35abd2ba6fab4"))},
        {"test case 4 (with AAD)", kGcmKey, kGcmIv,
         newEncryptionMethodsHex("feedfacedeadbeeffeedfacedeadbeefabaddad2"), kGcmPlain.first(60),
         joined(kGcmCipher.first(60), newEncryptionMethodsHex("5bc94fbc3221a5db94fae95ae7121a47"))},
    };
    // Mind the argument order: encryption takes AAD, nonce, key, text, while decryption takes AAD,
    // cipher text, nonce, key. All are byte arrays, so the compiler does not notice a swap.
    for (const auto& c : cases) {
        EXPECT_EQ(NewEncryptionMethods::aesGcmEncryptWithNonce(c.aad, c.iv, c.key, c.plain).toHex(),
                  c.cipherWithTag.toHex())
            << c.name;
        EXPECT_EQ(NewEncryptionMethods::aesGcmDecryptWithNonce(c.aad, c.cipherWithTag, c.iv, c.key),
                  c.plain)
            << c.name;
    }
}

// RFC 5869 appendix A, test cases 1 to 3 (the first 16 bytes of each OKM).
TEST(NewEncryptionMethods, HkdfMatchesRfc5869) {
    QByteArray longIkm, longSalt, longInfo;
    // Gives the three 80-byte runs of test case 2: 00 to 4f, 60 to af and b0 to ff.
    for (int i = 0; i < 80; ++i) {
        longIkm.append(char(i));
        longSalt.append(char(0x60 + i));
        longInfo.append(char(0xb0 + i));
    }
    const struct {
        const char* name;
        QByteArray ikm, info, salt;
        const char* okm;
    } cases[] = {
        {"test case 1", QByteArray(22, '\x0b'), newEncryptionMethodsHex("f0f1f2f3f4f5f6f7f8f9"),
         newEncryptionMethodsHex("000102030405060708090a0b0c"), "3cb25f25faacd57a90434f64d0362f2a"},
        {"test case 2", longIkm, longInfo, longSalt, "b11e398dc80327a1c8e7f78c596a4934"},
        {"test case 3 (no salt, no info)",
         QByteArray(22, '\x0b'),
         {},
         {},
         "8da4e775a563c18f715f802a063c5a31"},
    };
    // The arguments go key material, info, salt. HKDF output of a shorter length is a prefix of
    // the longer one, which is why 16 bytes can be compared with the start of the published
    // result.
    for (const auto& c : cases)
        EXPECT_EQ(NewEncryptionMethods::hkdfSha256(c.ikm, c.info, c.salt).toHex(), c.okm) << c.name;
}

TEST(NewEncryptionMethods, NonceAndCounterBytesTakeTheLow32BitsLittleEndian) {
    EXPECT_EQ(NewEncryptionMethods::uint32To4BytesLe(0x12345678).toHex(), "78563412");
    // 2^32 + 1 keeps just its low 32 bits, which are 1, so counters that lie 2^32 apart give the
    // same bytes.
    EXPECT_EQ(NewEncryptionMethods::uint32To4BytesLe((std::int64_t(1) << 32) + 1).toHex(),
              "01000000");
    EXPECT_EQ(NewEncryptionMethods::uint32To4BytesLe(-1).toHex(), "ffffffff");
    // The four counter bytes come first and eight zeros fill the nonce up to 12 bytes.
    EXPECT_EQ(NewEncryptionMethods::nonceFor(1).toHex(), "010000000000000000000000");
    // The counter form is the nonce form.
    const QByteArray key(16, 'k');
    EXPECT_EQ(NewEncryptionMethods::aesGcmEncrypt("aad", 7, key, "body"),
              NewEncryptionMethods::aesGcmEncryptWithNonce("aad", NewEncryptionMethods::nonceFor(7),
                                                           key, "body"));
}

TEST(NewEncryptionMethods, DecryptionFailsOnShortInputBadTagOrUnusableKey) {
    const QByteArray key(16, 'k');
    // Written as try and catch because the message text is compared too, which EXPECT_THROW cannot
    // do.
    try {
        NewEncryptionMethods::aesGcmDecrypt({}, QByteArray(15, 'x'), 1, key);
        ADD_FAILURE() << "15 bytes decrypted";
    } catch (const NewEncryptionError& error) {
        EXPECT_STREQ(error.what(), "NewEncryption: cipher too short");
    }
    QByteArray sealed = NewEncryptionMethods::aesGcmEncrypt("aad", 1, key, "body");
    // The genuine call comes first, so that each refusal below can be put down to the one thing it
    // changes: the AAD, then the counter and with it the nonce, then the tag.
    EXPECT_EQ(NewEncryptionMethods::aesGcmDecrypt("aad", sealed, 1, key), "body");
    EXPECT_THROW(NewEncryptionMethods::aesGcmDecrypt("aae", sealed, 1, key), NewEncryptionError);
    EXPECT_THROW(NewEncryptionMethods::aesGcmDecrypt("aad", sealed, 2, key), NewEncryptionError);
    // The last byte belongs to the tag, so the cipher text itself is still intact here.
    sealed[sealed.size() - 1] = char(sealed.back() ^ 1);
    EXPECT_THROW(NewEncryptionMethods::aesGcmDecrypt("aad", sealed, 1, key), NewEncryptionError);
    // Encryption checks the key length as well: 15 bytes are too few, and 32, though valid for
    // AES-256, are refused too.
    EXPECT_THROW(NewEncryptionMethods::aesGcmEncrypt({}, 1, QByteArray(15, 'k'), "x"),
                 NewEncryptionError);
    EXPECT_THROW(NewEncryptionMethods::aesGcmEncrypt({}, 1, QByteArray(32, 'k'), "x"),
                 NewEncryptionError);
}
