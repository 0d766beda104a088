/*
 * Checks the newer packet form: a 20-byte little-endian header followed by a body that is plain or
 * sealed with AES-GCM. Keys are derived in a chain, from the board's key text to a static key,
 * from that to a common key per user, and from that to a session key. The header supplies the
 * counter for the nonce, and its flags, group and command decide which key opens a packet. An
 * opened packet comes back in the legacy layout of three bytes and a text. Fixed byte strings pin
 * the format, so a change on both the sealing and the opening side still shows up.
 */
#include "core/model/board/KnxDevice.h"
#include "core/protocol/wire/DatagramForm.h"
#include "core/protocol/wire/NewEncryptionHeader.h"
#include "core/protocol/wire/NewEncryptionKeys.h"
#include "core/protocol/wire/NewEncryptionMethods.h"
#include "core/protocol/wire/NewEncryptionPacket.h"

#include <gtest/gtest.h>

#include <set>

using namespace halvoro;

namespace {

QByteArray hex(const char* digits) {
    return QByteArray::fromHex(digits);
}

// Group 2, command 1 from device user 1234 to board 5, session 0, counter 1.
NewEncryptionHeader telegramHeader(std::int64_t counter = 1) {
    // Designated initialisers must follow the order in which the fields are declared. The counter
    // is 64 bits wide here although the header has only four bytes for it, which lets a test pass
    // a value beyond 32 bits.
    return NewEncryptionHeader::build({.group = 2,
                                       .command = 1,
                                       .transmitterId = 1234,
                                       .receiverId = 5,
                                       .sessionId = 0,
                                       .counter = counter,
                                       .encrypted = true});
}

// A missing value reads "none" and an empty array reads "", so a failed decryption cannot pass for
// a successful one with no content.
std::string hexOf(const std::optional<QByteArray>& bytes) {
    return bytes ? bytes->toHex().toStdString() : "none";
}

// Parses and writes the header again, so comparing the result with the input covers every field at
// once.
std::optional<QByteArray> reparsed(const QByteArray& bytes) {
    const auto header = NewEncryptionHeader::parse(bytes);
    return header ? std::optional(header->toBytes()) : std::nullopt;
}

// The user key for board 5 and device user 1234. SealsAndOpensAKnownPacket derives the same bytes
// from the board's key text, so the two must change together.
const QByteArray kKey = hex("62bdc0f9c99280bab9826170df67ebee");
const QByteArray kTelegram = R"({"r":-1,"tick":0,"packets":[{"id":12,"com":7}],"user":1234})";

} // namespace

TEST(NewEncryption, EdgeCases) {
    // Byte by byte: flags 11, an unread 00, group 02, command 01, then four little-endian numbers
    // of four bytes each. User 1234 is 0x04D2 and so stands as d2 04 00 00, followed by board 5,
    // session 0 and counter 1.
    const QByteArray golden = hex("11000201d2040000050000000000000001000000");
    // With nothing to encrypt, the output is the authentication tag alone. Opening it must give an
    // empty array, not a failure.
    const QByteArray tagOnly = NewEncryptionMethods::aesGcmEncrypt(golden, 1, kKey, {});
    // Key text is trimmed first. Exactly 32 hex digits then become 16 bytes; anything else is
    // taken as characters, cut or zero-filled to 16, so "abcde" gives 61 to 65 and eleven zeros.
    // The counter rows show that header and nonce both keep the low 32 bits: 2^32 + 1 is written
    // as 1 in each, so the two stay in step.
    const struct {
        const char* what;
        std::string actual;
        std::string expected;
    } cases[] = {
        {"32 lower-case hex digits",
         hexOf(NewEncryptionKeys::stringTo16Bytes("00112233445566778899aabbccddeeff")),
         "00112233445566778899aabbccddeeff"},
        {"32 upper-case hex digits",
         hexOf(NewEncryptionKeys::stringTo16Bytes("00112233445566778899AABBCCDDEEFF")),
         "00112233445566778899aabbccddeeff"},
        {"31 hex digits are text, cut to 16",
         hexOf(NewEncryptionKeys::stringTo16Bytes("0123456789abcdef0123456789abcde")),
         "30313233343536373839616263646566"},
        {"33 hex digits are text, cut to 16",
         hexOf(NewEncryptionKeys::stringTo16Bytes("f0123456789abcdef0123456789abcdef")),
         "66303132333435363738396162636465"},
        {"32 characters with one outside hex are text",
         hexOf(NewEncryptionKeys::stringTo16Bytes("g0112233445566778899aabbccddeeff")),
         "67303131323233333434353536363737"},
        {"hex digits inside white space",
         hexOf(NewEncryptionKeys::stringTo16Bytes(" 00112233445566778899aabbccddeeff\n")),
         "00112233445566778899aabbccddeeff"},
        {"5 characters inside spaces, zero-filled",
         hexOf(NewEncryptionKeys::stringTo16Bytes("  abcde ")), "61626364650000000000000000000000"},
        {"the golden header", hexOf(telegramHeader().toBytes()), hexOf(golden)},
        {"the golden nonce", hexOf(NewEncryptionMethods::nonceFor(telegramHeader().counter)),
         "010000000000000000000000"},
        {"counter 2^32 + 1 in the header",
         hexOf(telegramHeader((std::int64_t(1) << 32) + 1).toBytes()), hexOf(golden)},
        {"counter 2^32 + 1 in the nonce",
         hexOf(NewEncryptionMethods::nonceFor((std::int64_t(1) << 32) + 1)),
         "010000000000000000000000"},
        {"parse of exactly 20 bytes", hexOf(reparsed(golden)), hexOf(golden)},
        {"parse reads no byte 1 and nothing past 20",
         hexOf(reparsed(hex("11ff0201d2040000050000000000000001000000ffff"))), hexOf(golden)},
        {"parse of 19 bytes", hexOf(reparsed(golden.first(19))), "none"},
        {"a tag alone decrypts to nothing",
         hexOf(NewEncryptionMethods::aesGcmDecrypt(golden, tagOnly, 1, kKey)), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(NewEncryption, ParsedFieldsAreUnsigned) {
    // The high bit is set in the transmitter and in the counter. The last four bytes, fe 00 00 80,
    // read as 0x800000FE; through a signed 32-bit type they would turn negative.
    const auto header = NewEncryptionHeader::parse(hex("15000102ffffffff0100000002000000fe000080"));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->flags, 0x15);
    EXPECT_TRUE(header->encrypted());
    EXPECT_TRUE(header->usesCommonSession());
    EXPECT_TRUE(header->isLogin());
    EXPECT_EQ(header->transmitterId, 0xFFFFFFFF);
    EXPECT_EQ(header->deviceId, 1);
    EXPECT_EQ(header->sessionId, 2);
    EXPECT_EQ(header->counter, 0x800000FE);
}

// Packet and keys computed once with an independent HKDF and AES-GCM implementation: board 5
// with key text "0123456789abcdef", info label "TESTLABEL", device user 1234.
TEST(NewEncryption, SealsAndOpensAKnownPacket) {
    KnxDevice board(5, "B5");
    board.pk = "0123456789abcdef";
    const QByteArray staticKey =
        NewEncryptionKeys::staticKeyFromDevice(board.generateEncryptionKey("0A1B2C3D"));
    // The board id enters as decimal text, but the user id as four raw bytes, d2 04 00 00 for
    // 1234. Changing either form changes the key.
    const QByteArray userKey = NewEncryptionKeys::makeCommonKey(
        "TESTLABEL", "5", NewEncryptionMethods::uint32To4BytesLe(1234), staticKey);
    // Stops the test here on a mismatch, since the packet below could not match under another key.
    ASSERT_EQ(userKey, kKey);

    const QByteArray packet = NewEncryptionPacket::seal(telegramHeader(), userKey, kTelegram);
    // 95 bytes in all: 20 of header, 59 of encrypted telegram and 16 of tag. Encryption does not
    // change the length of the text.
    EXPECT_EQ(packet.toHex(), "11000201d204000005000000000000000100000098ca2022b734d2d476c291e25e3"
                              "ebc1919d532d11dcbe0ea02f0e2c9db72e2a718f868bca183b08691353b572060d7"
                              "38c66fea97d239d02204c323d502b1c7c04cf10233b613065828efad");
    EXPECT_EQ(classifyDatagram(packet), DatagramForm::EncryptedPacket);
    // The first byte is 0 although the packet was encrypted, because the body is now plain; group
    // and command are carried over from the header.
    EXPECT_EQ(NewEncryptionPacket::open(packet, userKey),
              QByteArray("\0\2\1", 3).append(kTelegram));
}

TEST(NewEncryption, CommonAndSessionKeysFollowTheirSaltsAndInfo) {
    const QByteArray staticKey = NewEncryptionKeys::stringTo16Bytes("0123456789abcdef");
    const QByteArray commonKey = NewEncryptionKeys::makeCommonKey(
        "TESTLABEL", "5", NewEncryptionMethods::uint32To4BytesLe(0xA1B2C3D4), staticKey);
    EXPECT_EQ(commonKey.toHex(), "f62a49b6df948f4e1eae9868a5eb86d2");
    // The session key is derived from the common key, not from the static key, so an error in the
    // first step shows here as well. The text beyond ASCII enters as its UTF-8 bytes.
    EXPECT_EQ(NewEncryptionKeys::makeSessionKey(NewEncryptionMethods::uint32To4BytesLe(77),
                                                QByteArray("\u062C\u0644\u0633\u0647-1"), commonKey)
                  .toHex(),
              "755a6f1cca7bf52775423a8820c8b514");

    // A set drops duplicates, so four ids leave four entries only if all their keys differ.
    std::set<QByteArray> userKeys;
    for (std::int64_t deviceUserId : {1, 2, 3, 1234})
        userKeys.insert(NewEncryptionKeys::makeCommonKey(
            "TESTLABEL", "5", NewEncryptionMethods::uint32To4BytesLe(deviceUserId), staticKey));
    EXPECT_EQ(userKeys.size(), 4u) << "each device user id has its own user key";
    EXPECT_NE(NewEncryptionKeys::makeCommonKey(
                  "TESTLABEL", "6", NewEncryptionMethods::uint32To4BytesLe(1), staticKey),
              NewEncryptionKeys::makeCommonKey(
                  "TESTLABEL", "5", NewEncryptionMethods::uint32To4BytesLe(1), staticKey));
    // Both labels have nine characters, so it is their content and not their length that changes
    // the key.
    EXPECT_NE(NewEncryptionKeys::makeCommonKey(
                  "OTHERLABL", "5", NewEncryptionMethods::uint32To4BytesLe(1), staticKey),
              NewEncryptionKeys::makeCommonKey(
                  "TESTLABEL", "5", NewEncryptionMethods::uint32To4BytesLe(1), staticKey))
        << "the label shared with the firmware is part of every key";
}

TEST(NewEncryption, ChangingAnyByteOfThePacketFailsItsOpening) {
    const QByteArray packet = NewEncryptionPacket::seal(telegramHeader(), kKey, kTelegram);
    // Covers header, ciphertext and tag alike. Byte 1 is included: parse ignores it, yet changing
    // it must still fail the opening, so the header has to be authenticated as the raw bytes
    // received.
    for (qsizetype i = 0; i < packet.size(); ++i) {
        QByteArray tampered = packet;
        // Flipping 0x40 turns the flags 0x11 into 0x51, which still count as encrypted. A flip
        // that cleared the encryption flag would make the packet plain, and a plain packet opens
        // without any key.
        tampered[i] = char(tampered[i] ^ 0x40);
        EXPECT_FALSE(NewEncryptionPacket::open(tampered, kKey)) << "byte " << i;
    }
    EXPECT_FALSE(NewEncryptionPacket::open(packet, QByteArray(16, 'x'))) << "wrong key";
    EXPECT_FALSE(NewEncryptionPacket::open(packet, kKey.first(15))) << "short key";
    // 35 bytes hold the whole header and 15 more, one short of the 16-byte tag.
    EXPECT_FALSE(NewEncryptionPacket::open(packet.first(35), kKey)) << "shorter than a tag";
}

TEST(NewEncryption, APlainPacketOpensWithoutAKey) {
    NewEncryptionHeader header = telegramHeader();
    // Replaces all the flags, so the encrypted one set by telegramHeader is gone.
    header.flags = NewEncryptionHeader::kPacketFlag;
    EXPECT_EQ(NewEncryptionPacket::open(header.toBytes(), {}), QByteArray("\0\2\1", 3));
    EXPECT_EQ(NewEncryptionPacket::open(header.toBytes().append("{}"), {}),
              QByteArray("\0\2\1{}", 5));
}

TEST(NewEncryption, TheCommonKeyOpensCommonSessionPacketsAndTheLoginReply) {
    const QByteArray common = "common", session = "session";
    // Flags 0x15 choose the common key whatever the group and command. With 0x11 only group 1,
    // command 2, the login reply, does so; the neighbouring 2/2 and 1/3 already take the session
    // key.
    const struct {
        std::uint8_t flags, group, command;
        const QByteArray* expected;
    } cases[] = {
        {0x15, 2, 2, &common},  {0x11, 1, 2, &common},  {0x15, 1, 2, &common},
        {0x11, 2, 2, &session}, {0x11, 1, 3, &session}, {0x13, 1, 24, &session},
    };
    for (const auto& c : cases) {
        NewEncryptionHeader header;
        header.flags = c.flags;
        header.group = c.group;
        header.command = c.command;
        // Compares addresses, not contents: decryptionKey returns a reference to one of its
        // arguments, so both must outlive the result.
        EXPECT_EQ(&NewEncryptionPacket::decryptionKey(header, common, session), c.expected)
            << int(c.flags) << "/" << int(c.group) << "/" << int(c.command);
    }
}

// A packet needs at least 20 bytes and a first byte other than 0 or 1, the two values that open a
// legacy frame. The 0xff row guards against reading that byte as a signed char, where it would be
// -1 and fall below 2.
TEST(NewEncryption, DatagramsAreToldApartByLengthAndFirstByte) {
    const struct {
        QByteArray datagram;
        DatagramForm form;
    } cases[] = {
        {{}, DatagramForm::LegacyFrame},
        {QByteArray(19, '\x11'), DatagramForm::LegacyFrame},
        {QByteArray(20, '\x11'), DatagramForm::EncryptedPacket},
        {QByteArray(20, '\x02'), DatagramForm::EncryptedPacket},
        {QByteArray(20, '\xff'), DatagramForm::EncryptedPacket},
        {QByteArray(64, '\0'), DatagramForm::LegacyFrame},
        {QByteArray(64, '\1'), DatagramForm::LegacyFrame},
    };
    for (const auto& c : cases)
        EXPECT_EQ(classifyDatagram(c.datagram), c.form)
            << c.datagram.size() << " bytes from " << c.datagram.left(1).toHex().toStdString();
}
