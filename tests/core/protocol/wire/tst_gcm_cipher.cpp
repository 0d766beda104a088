/*
 * Checks AES-128-GCM as a reusable cipher object and as a small cache of such objects. The helpers
 * seal and open with one fixed AAD and plaintext, so a test varies just the cipher, the nonce and
 * the sealed bytes. The keyring test then reuses the same vectors to show that a cached cipher
 * still works after other keys have come and gone.
 */
#include "core/protocol/wire/GcmCipher.h"
#include "core/protocol/wire/GcmKeyring.h"
#include "core/protocol/wire/NewEncryptionMethods.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

QByteArray gcmCipherHex(const char* digits) {
    return QByteArray::fromHex(digits);
}

const QByteArray kKey = gcmCipherHex("feffe9928665731c6d6a8f9467308308");
const QByteArray kAad = gcmCipherHex("feedfacedeadbeeffeedfacedeadbeefabaddad2");
const QByteArray kPlain =
    gcmCipherHex("d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a72"
                 "1c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b39");

// cipherWithTag is the 60 cipher bytes followed by the 16-byte tag, the layout that seal writes
// and open expects.
struct Vector {
    const char* name;
    QByteArray nonce, cipherWithTag;
};

// McGrew and Viega, "The Galois/Counter Mode of Operation", test cases 4 to 6: one key, the same
// AAD and plaintext, under a 12-, an 8- and a 60-byte nonce.
const Vector kVectors[] = {
    {"test case 4", gcmCipherHex("cafebabefacedbaddecaf888"),
     gcmCipherHex("42831ec2217774244b7221b784d0d49ce3aa212f2c02a4e035c17e2329aca12e"
                  "21d514b25466931c7d8f6a5aac84aa051ba30b396a0aac973d58e091"
                  "5bc94fbc3221a5db94fae95ae7121a47")},
    {"test case 5", gcmCipherHex("cafebabefacedbad"),
     gcmCipherHex("61353b4c2806934a777ff51fa22a4755699b2a714fcdc6f83766e5f97b6c7423"
                  "73806900e49f24b22b097544d4896b424989b5e1ebac0f07c23f4598"
                  "3612d2e79e3b0785561be14aaca2fccb")},
    {"test case 6",
     gcmCipherHex("9313225df88406e555909c5aff5269aa6a7a9538534f7da1e4c303d2a318a728"
                  "c3c0c95156809539fcf0e2429a6b525416aedbf5a0de6a57a637b39b"),
     gcmCipherHex("8ce24998625615b603a033aca13fb894be9112a5c3a211a8ba262a3cca7e2ca7"
                  "01e4a9a4fba43c90ccdcb281d48c7c6fd62875d2aca417034c34aee5"
                  "619cc5aefffe0bfa462af43c1699d050")},
};

// seal writes into memory the caller provides, so the buffer must hold the plaintext's length plus
// the tag: 60 + 16 = 76 bytes here.
QByteArray sealed(GcmCipher& cipher, const QByteArray& nonce) {
    QByteArray out(kPlain.size() + GcmCipher::kTagSize, Qt::Uninitialized);
    cipher.seal(kAad, nonce, kPlain, out.data());
    return out;
}

// For the 15-byte input below the size comes to -1, which QByteArray turns into an empty buffer,
// so open has to refuse the length before it writes anything.
QByteArray opened(GcmCipher& cipher, const QByteArray& nonce, const QByteArray& cipherWithTag) {
    QByteArray out(cipherWithTag.size() - GcmCipher::kTagSize, Qt::Uninitialized);
    cipher.open(kAad, nonce, cipherWithTag, out.data());
    return out;
}

// One cipher kept across messages must give each message what a fresh one gives: nothing of a
// message (its nonce, its length, a failed tag) may carry over into the next.
TEST(GcmCipher, OneKeptCipherMatchesThePublishedVectorsMessageAfterMessage) {
    GcmCipher cipher(kKey);
    // The second round goes from the 60-byte nonce back to the 12-byte one, a change of length the
    // first round does not make.
    for (int round = 0; round < 2; ++round) {
        for (const Vector& v : kVectors) {
            EXPECT_EQ(sealed(cipher, v.nonce).toHex(), v.cipherWithTag.toHex()) << v.name;
            QByteArray forged = v.cipherWithTag;
            // One flipped cipher bit with the tag left alone must fail; the genuine message opened
            // next on the same cipher shows that the failure leaves nothing behind.
            forged[0] = char(forged[0] ^ 1);
            EXPECT_THROW(opened(cipher, v.nonce, forged), NewEncryptionError) << v.name;
            EXPECT_EQ(opened(cipher, v.nonce, v.cipherWithTag), kPlain) << v.name;
        }
    }
    EXPECT_THROW(opened(cipher, kVectors[0].nonce, QByteArray(15, 'x')), NewEncryptionError);
    EXPECT_THROW(GcmCipher(QByteArray(15, 'k')), NewEncryptionError);
    // 32 bytes would be a valid AES-256 key, but this class takes 16-byte keys.
    EXPECT_THROW(GcmCipher(QByteArray(32, 'k')), NewEncryptionError);
}

TEST(GcmKeyring, KeepsOneCipherPerKeyAndDropsTheLeastRecentlyUsed) {
    GcmKeyring keyring(2);
    const QByteArray other(16, 'o');
    // Comparing addresses shows that the same object came back, not just an equal one.
    GcmCipher* first = &keyring.cipherFor(kKey);
    EXPECT_EQ(&keyring.cipherFor(kKey), first);
    EXPECT_NE(&keyring.cipherFor(other), first);
    EXPECT_EQ(&keyring.cipherFor(kKey), first) << "a second key does not push out the first";
    keyring.cipherFor(QByteArray(16, 't')); // the third key: `other` goes, used longest ago
    EXPECT_EQ(&keyring.cipherFor(kKey), first);
    // Fetching `other` again pushes out the 't' key, since kKey was used after it. hasKey is asked
    // because a new cipher may sit at an old address.
    EXPECT_TRUE(keyring.cipherFor(other).hasKey(other));
    EXPECT_EQ(sealed(keyring.cipherFor(kKey), kVectors[0].nonce), kVectors[0].cipherWithTag);
    EXPECT_THROW(keyring.cipherFor(QByteArray(15, 'k')), NewEncryptionError);
}

} // namespace
