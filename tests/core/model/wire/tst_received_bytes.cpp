/*
 * Feeds random, truncated and very large input to the readers of both wire forms and to the JSON
 * readers behind them. Each datagram goes to every reader directly, without being classified
 * first, so each must cope with bytes meant for another. Bad input has to end in the reader's own
 * kind of failure; any other exception fails the test. The random generators have fixed seeds, so
 * a failure repeats on the next run.
 */
#include "core/model/board/KnxDevice.h"
#include "core/protocol/bridge/ScenePage.h"
#include "core/protocol/wire/Cipher.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "core/protocol/wire/NewEncryptionHeader.h"
#include "core/protocol/wire/NewEncryptionPacket.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <gtest/gtest.h>

#include <random>

using namespace halvoro;

// Whatever arrives from the network: every reader answers with its documented failure (an empty
// text, no type, no header, no frame, a read error) and never reads past its input.

namespace {

const QByteArray kReceivedBytesKey = QByteArray::fromHex("62bdc0f9c99280bab9826170df67ebee");
const std::string kKeyText = "0123456789abcdef";

// The array starts uninitialised because the loop writes every byte. The generator is taken by
// reference so that it moves on; a copy would yield the same bytes at each call.
QByteArray randomBytes(std::mt19937& random, qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(random() & 0xFF);
    return bytes;
}

struct Record {
    static std::shared_ptr<Record> fromJson(const Json& json) {
        // The value itself is dropped; the call is there to throw when id is missing or no
        // integer, which gives ScenePage a record that can fail.
        json::requiredInteger(json, "id");
        return std::make_shared<Record>();
    }
};

// The road of a received body: its text, its JSON, then a reply reader.
void readAsReply(const std::string& text) {
    const Json json = parseJsonOrDiscarded(text);
    if (json.is_discarded()) return;
    try {
        ScenePage<Record>::fromJson(json);
    } catch (const json::JsonReadError&) {
    }
    // A separate try block, so that text rejected as a page is still tried as a device. Only
    // JsonReadError is expected; anything else escapes to the test.
    try {
        KnxDevice::fromJson(json);
    } catch (const json::JsonReadError&) {
    }
}

NewEncryptionHeader header(std::uint8_t flags) {
    NewEncryptionHeader h = NewEncryptionHeader::build({.group = 2, .command = 2, .counter = 9});
    // The flags are set after build so that a test can choose them directly, such as 0x11 for an
    // encrypted packet.
    h.flags = flags;
    return h;
}

} // namespace

TEST(ReceivedBytes, RandomDatagramsAreDroppedOrReadWithinTheirBounds) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 3000; ++round) {
        // Sizes run from 0 to 159, on both sides of the 3-byte frame head, the 20-byte header and
        // the 36 bytes of header and tag.
        const QByteArray bytes = randomBytes(random, qsizetype(random() % 160));
        for (const std::string& key : {std::string(), kKeyText}) {
            const std::string text = LegacyFrame::messageParser(bytes, key);
            EXPECT_TRUE(text.empty() || text.back() == '}');
            readAsReply(text);
        }
        EXPECT_EQ(LegacyFrame::commandParser(bytes).readableType().has_value(), bytes.size() >= 3);
        const auto parsed = NewEncryptionHeader::parse(bytes);
        EXPECT_EQ(parsed.has_value(), bytes.size() >= 20);
        const auto opened = NewEncryptionPacket::open(bytes, kReceivedBytesKey);
        // Random bytes have a chance of about 1 in 2^128 of carrying a valid tag, so an encrypted
        // packet must fail to open.
        if (!parsed || parsed->encrypted()) {
            EXPECT_FALSE(opened) << bytes.toHex().toStdString();
        } else {
            ASSERT_TRUE(opened) << "a plain packet opens: " << bytes.toHex().toStdString();
            // The 20-byte header is replaced by three bytes, so the result is 17 bytes shorter.
            EXPECT_EQ(opened->size(), bytes.size() - 17);
        }
    }
}

TEST(ReceivedBytes, TruncatedFramesAndPacketsAreDropped) {
    // One closing brace only, at the end: a cut anywhere before it leaves no "}" to cut after.
    const std::string json = R"({"done":1,"total":2,"pad":"0123456789abcdef0123456789"})";
    // The JSON is 55 bytes; 9 bytes of padding bring the body to 64 and the frame to 67.
    const QByteArray frame = LegacyFrame::legacyFrame(
        true, {2, 5}, Cipher(kKeyText).encrypt(QByteArray::fromStdString(json)));
    for (qsizetype size = 0; size < frame.size(); ++size) {
        const std::string text = LegacyFrame::messageParser(frame.first(size), kKeyText);
        // Cut at a block boundary only the padding may be lost; anything else reads as nothing.
        EXPECT_TRUE(text.empty() || text == json) << size;
    }
    const QByteArray packet =
        NewEncryptionPacket::seal(header(0x11), kReceivedBytesKey, "{\"a\":1}");
    // Stops one byte short of the full 43 (20 + 7 + 16), so every length tried is a truncated one.
    for (qsizetype size = 0; size < packet.size(); ++size)
        EXPECT_FALSE(NewEncryptionPacket::open(packet.first(size), kReceivedBytesKey)) << size;
    const std::string page = R"({"done":1,"list":[{"id":1},null]})";
    // No shorter piece of the page is complete JSON, so fromJson receives a discarded value and
    // must answer with its read error.
    for (std::size_t size = 0; size < page.size(); ++size)
        EXPECT_THROW(ScenePage<Record>::fromJson(parseJsonOrDiscarded(page.substr(0, size))),
                     json::JsonReadError)
            << size;
}

TEST(ReceivedBytes, OversizedInputIsReadWhole) {
    std::mt19937 random(7);
    const QByteArray big = randomBytes(random, 1 << 20);
    const QByteArray packet = NewEncryptionPacket::seal(header(0x11), kReceivedBytesKey, big);
    const auto opened = NewEncryptionPacket::open(packet, kReceivedBytesKey);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->mid(3), big);
    // The random megabyte is not valid UTF-8, so as a plain body it is dropped whole.
    EXPECT_EQ(LegacyFrame::messageParser(LegacyFrame::legacyFrame(false, {2, 2}, big), ""), "");
    QByteArray padded = QByteArray("{\"a\":1}").append(1 << 20, '\0');
    EXPECT_EQ(LegacyFrame::messageParser(LegacyFrame::legacyFrame(false, {2, 2}, padded), ""),
              "{\"a\":1}");
}
