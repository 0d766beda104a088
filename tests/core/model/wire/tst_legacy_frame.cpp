/*
 * Checks the older wire form, in which three clear bytes (encryption flag, group, command) stand
 * before a JSON body that is plain or enciphered. Bodies are framed by hand or by prepareMessage,
 * then read back through messageParser, and the results are compared as text. The two directions
 * fail differently: reading answers bad input with an empty text, while enciphering without a
 * usable key throws CipherError. Cipher is also tested alone for its padding and key lengths.
 */
#include "core/model/board/KnxDevice.h"
#include "core/protocol/bridge/COMM_BR_SEND_TELEGRAM.h"
#include "core/protocol/wire/Cipher.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "core/support/JsonCodec.h"
#include "testkit/CommandTypesPrinter.h"

#include <gtest/gtest.h>

#include <string>

using namespace halvoro;

namespace {

const std::string kBoardKey = "0123456789abcdef";
// Built from kBoardKey, so it must stay below it: constants in one source file are initialised
// from top to bottom.
const Cipher kCipher(kBoardKey);

// A message whose JSON text is exactly 16 bytes.
class SixteenBytes : public Command {
public:
    CommandTypes commandType() const override { return CommandTypes::COMM_BR_UPDATE_ITEM; }
    // The braces, "k", the colon and the quoted digits make 2 + 3 + 1 + 10 = 16 bytes. A body that
    // exactly fills a block still gains a whole block of PKCS#7 padding, hence 3 + 32 = 35 in the
    // table below.
    Json toJson() const override { return Json{{"k", "01234567"}}; }
};

QByteArray frame(bool encrypted, const QByteArray& body) {
    return LegacyFrame::legacyFrame(encrypted, {2, 2}, body);
}

// The copy stops at the first zero byte, so a test that needs zeros in its body must append them
// separately.
QByteArray bytes(const char* text) {
    return QByteArray(text);
}

std::string parsed(const QByteArray& frame, const std::string& key = kBoardKey) {
    return LegacyFrame::messageParser(frame, key);
}

std::string size(qsizetype n) {
    return std::to_string(n);
}

std::unique_ptr<KnxDevice> boardWithKey() {
    auto board = std::make_unique<KnxDevice>(5, "B5");
    board->pk = kBoardKey;
    return board;
}

} // namespace

TEST(LegacyFrame, EdgeCases) {
    const QByteArray malformed = bytes("{\"a\":\"\xFF\"}");
    std::string sixteen2ByteChars;
    // 16 letters of two bytes are 32 bytes, already two whole blocks, so zero padding adds
    // nothing; counting characters instead of bytes would give 16.
    for (int i = 0; i < 16; ++i)
        sixteen2ByteChars += "\u06CC"; // a two-byte letter
    // Every actual value is computed while the table is built, so an exception from one row ends
    // the test before any row is compared. Note the pair on malformed UTF-8: a plain body is
    // dropped whole, while an enciphered one keeps its text with U+FFFD in place of the bad byte.
    const struct {
        const char* what;
        std::string actual;
        std::string expected;
    } cases[] = {
        {"plain JSON, zero bytes and a newline after it",
         parsed(frame(false, bytes("{\"a\":1}").append(4, '\0').append('\n'))), "{\"a\":1}"},
        {"plain JSON in white space with bytes after its last brace",
         parsed(frame(false, bytes(" \t{\"a\":{}}xyz\r\n"))), "{\"a\":{}}"},
        {"enciphered JSON with PKCS#7 padding", parsed(frame(true, kCipher.encrypt("{\"a\":1}"))),
         "{\"a\":1}"},
        {"enciphered body of 20 bytes", parsed(frame(true, QByteArray(20, 'x'))), ""},
        {"plain frame of exactly 3 bytes", parsed(frame(false, {})), ""},
        {"enciphered frame of exactly 3 bytes", parsed(frame(true, {})), ""},
        {"frame shorter than 3 bytes", parsed(QByteArray(2, '\0')), ""},
        {"plain text without a brace", parsed(frame(false, "no json")), ""},
        {"plain JSON between a vertical tab and a form feed", parsed(frame(false, "\v{}\f")), "{}"},
        {"plain JSON after a control character that is no white space",
         parsed(frame(false, "\x1F{}")), "\x1F{}"},
        {"plain UTF-8 beyond ASCII in white space",
         parsed(frame(false, bytes(" {\"n\":\"\u06CC\"}\n"))), "{\"n\":\"\u06CC\"}"},
        {"plain JSON after a no-break space", parsed(frame(false, bytes("\u00A0{}"))), "{}"},
        {"plain malformed UTF-8", parsed(frame(false, malformed)), ""},
        {"plain UTF-8 cut inside a character", parsed(frame(false, bytes("{}\xD8"))), ""},
        {"enciphered malformed UTF-8", parsed(frame(true, kCipher.encrypt(malformed))),
         "{\"a\":\"\uFFFD\"}"},
        {"flag 2 reads as plain", parsed(QByteArray("\2\2\2{}", 5)), "{}"},
        {"enciphered, unusable key", parsed(frame(true, kCipher.encrypt("{}")), "short"), ""},
        {"enciphered, 32-character key that is no hex",
         parsed(frame(true, kCipher.encrypt("{}")), std::string(32, 'z')), ""},
        {"16-byte JSON enciphered frames as 3 + 32",
         size(LegacyFrame::prepareMessage(SixteenBytes(), 1, true, kBoardKey).size()), "35"},
        {"16-byte JSON plain frames as 3 + 16",
         size(LegacyFrame::prepareMessage(SixteenBytes(), 1, false).size()), "19"},
        {"zero padding of 16 two-byte characters enciphers two blocks",
         size(QByteArray::fromBase64(QByteArray::fromStdString(
                                         kCipher.encryptStringWithZeroPadding(sixteen2ByteChars)))
                  .size()),
         "32"},
        {"decryptBytes of 17 bytes deciphers 32",
         size(kCipher.decryptBytes(QByteArray(17, 'x')).size()), "32"},
        {"key text of 32 hex digits", size(Cipher(std::string(32, 'a')).key().size()), "16"},
        {"key text of 16 characters", size(Cipher("abcdefghijklmnop").key().size()), "16"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(LegacyFrame, ACommandRoundTripsThroughItsFrame) {
    const auto board = boardWithKey();
    const std::string key = board->generateEncryptionKey("0A1B2C3D");
    const COMM_BR_SEND_TELEGRAM command(std::vector<Json>{Json{{"id", 12}, {"com", 7}}});
    // Compared as text, so the order of the keys matters too. The user comes from the second
    // argument of prepareMessage, not from the command.
    const std::string json = R"({"r":-1,"tick":0,"packets":[{"id":12,"com":7}],"user":1234})";

    const QByteArray sealed = LegacyFrame::prepareMessage(command, 1234, true, key);
    EXPECT_EQ(sealed.first(3), QByteArray("\1\2\1", 3));
    EXPECT_EQ(parsed(sealed, key), json);
    // No key is passed: the type and the flag are read from the three bytes that stay clear in an
    // enciphered frame.
    const ReceivedCommand received = LegacyFrame::commandParser(sealed);
    EXPECT_EQ(received.commandType(), CommandTypes::COMM_BR_SEND_TELEGRAM);
    EXPECT_TRUE(received.encrypted());

    const QByteArray plain = LegacyFrame::prepareMessage(command, 1234, false);
    // The explicit length 3 is needed because the leading zero would otherwise end the literal and
    // leave an empty array.
    EXPECT_EQ(plain, QByteArray("\0\2\1", 3).append(QByteArray::fromStdString(json)));
    EXPECT_EQ(parsed(plain, ""), json);
}

TEST(LegacyFrame, EncipheringWithoutAUsableKeyThrowsForTheTransportToLog) {
    KnxDevice shortKey(1, "B1");
    shortKey.pk = "short"; // not 16 characters: uid + suffix, 10 bytes
    // The key argument is left out here, which is allowed for plain frames but must throw once
    // encryption is asked for.
    EXPECT_THROW(LegacyFrame::prepareMessage(SixteenBytes(), 1, true), CipherError) << "no key";
    EXPECT_THROW(LegacyFrame::prepareMessage(SixteenBytes(), 1, true,
                                             shortKey.generateEncryptionKey("0A1B2C3D")),
                 CipherError);
}
