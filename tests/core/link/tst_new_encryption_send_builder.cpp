#include "core/link/NewEncryptionSendBuilder.h"
#include "core/model/board/KnxDevice.h"
#include "core/protocol/Command.h"
#include "core/protocol/wire/NewEncryptionHeader.h"
#include "core/protocol/wire/NewEncryptionPacket.h"
#include "core/support/JsonCodec.h"
#include "testkit/TransportFixtures.h"

#include <gtest/gtest.h>

#include <functional>

using namespace halvoro;
using namespace halvoro::test;

namespace {

class AnyCommand : public Command {
public:
    explicit AnyCommand(CommandTypes type, Json body = Json{{"k", 1}})
        : type_(type), body_(std::move(body)) {}
    CommandTypes commandType() const override { return type_; }
    Json toJson() const override { return body_; }

private:
    CommandTypes type_;
    Json body_;
};

// Which of the board's keys opens the packet, by name; "" when none does.
std::string keyThatOpens(const QByteArray& packet, const KnxDevice& board) {
    const std::pair<const char*, QByteArray> keys[] = {
        {"user", userKeyOf(board)},
        {"common", board.commonKey},
        {"session", board.sessionKey},
    };
    for (const auto& [name, key] : keys)
        if (key.size() == 16 && NewEncryptionPacket::open(packet, key)) return name;
    return "";
}

} // namespace

TEST(NewEncryptionSendBuilder, KeySessionIdAndCounter) {
    using Setup = std::function<void(KnxDevice&)>;
    const Setup keyless = [](KnxDevice&) {};
    const Setup established = [](KnxDevice& b) { establishSession(b, 0xC0FFEE, 42); };
    const Setup commonOnly = [](KnxDevice& b) {
        b.commonSessionId = 0xC0FFEE;
        b.commonKey = commonKeyOf(b, 0xC0FFEE);
    };
    const struct {
        const char* what;
        Setup setup;
        CommandTypes type;
        const char* key; // the key that opens the packet; null: no packet
        std::int64_t sessionId;
    } cases[] = {
        {"keyless board: user key, session 0", keyless, CommandTypes::COMM_BR_SEND_TELEGRAM, "user",
         0},
        {"keyless board that knows a common session id",
         [](KnxDevice& b) { b.commonSessionId = 9; }, CommandTypes::COMM_SYS_PING, "user", 9},
        {"session key and session id", established, CommandTypes::COMM_BR_SEND_TELEGRAM, "session",
         42},
        {"common key while there is no session", commonOnly, CommandTypes::COMM_SYS_PING, "common",
         0xC0FFEE},
        {"login under the user key whatever the session", established, CommandTypes::COMM_SYS_LOGIN,
         "user", kClientId},
        {"login to a keyless board", keyless, CommandTypes::COMM_SYS_LOGIN, "user", kClientId},
        {"a key too short to use: skipped", [](KnxDevice& b) { b.sessionKey = "short"; },
         CommandTypes::COMM_SYS_PING, nullptr, 0},
    };
    for (const auto& c : cases) {
        BoardAccount account;
        KnxDevice& board = account.board5();
        c.setup(board);
        board.sessionCounter = 7;
        const auto packet =
            NewEncryptionSendBuilder(account.link()).build(AnyCommand(c.type), board);
        EXPECT_EQ(board.sessionCounter, 8) << c.what << ": the counter is spent in any case";
        ASSERT_EQ(packet.has_value(), c.key != nullptr) << c.what;
        if (!packet) continue;
        const auto header = NewEncryptionHeader::parse(*packet);
        ASSERT_TRUE(header) << c.what;
        const CommandTypeBytes type = commandTypeBytes(c.type);
        EXPECT_EQ(header->flags, 0x11) << c.what;
        EXPECT_EQ(header->group, type.group) << c.what;
        EXPECT_EQ(header->command, type.command) << c.what;
        EXPECT_EQ(header->transmitterId, kClientId) << c.what;
        EXPECT_EQ(header->deviceId, 5) << c.what;
        EXPECT_EQ(header->sessionId, c.sessionId) << c.what;
        EXPECT_EQ(header->counter, 8) << c.what;
        EXPECT_EQ(keyThatOpens(*packet, board), c.key) << c.what;
        EXPECT_EQ(NewEncryptionPacket::open(*packet, userKeyOf(board)).has_value(),
                  std::string(c.key) == "user")
            << c.what;
    }
}

TEST(NewEncryptionSendBuilder, RawBodiesAndConsecutiveCounters) {
    BoardAccount account;
    KnxDevice& board = account.board5();
    establishSession(board, 0xC0FFEE, 42);
    board.sessionCounter = 0xFFFFFFFF; // the next one is written as its low 32 bits

    const QByteArray body("\x00\x01\xFEraw", 6);
    const auto raw = NewEncryptionSendBuilder(account.link()).buildRaw(board, 4, 2, body);
    const auto login = NewEncryptionSendBuilder(account.link()).buildRaw(board, 1, 2, "{}");
    ASSERT_TRUE(raw && login);
    const auto rawHeader = NewEncryptionHeader::parse(*raw);
    const auto loginHeader = NewEncryptionHeader::parse(*login);
    const auto opened = NewEncryptionPacket::open(*raw, board.sessionKey);
    ASSERT_TRUE(rawHeader && loginHeader && opened);
    EXPECT_EQ(rawHeader->counter, 0);
    EXPECT_EQ(loginHeader->counter, 1);
    EXPECT_EQ(board.sessionCounter, 0x100000001);
    EXPECT_EQ(opened->mid(3), body);
    // A raw login follows the login's rules.
    EXPECT_EQ(loginHeader->sessionId, kClientId);
    EXPECT_TRUE(NewEncryptionPacket::open(*login, userKeyOf(board)));
}

TEST(NewEncryptionSendBuilder, UnencodableCommandThrowsWithoutSpendingTheCounter) {
    BoardAccount account;
    KnxDevice& board = account.board5();
    const AnyCommand broken(CommandTypes::COMM_SYS_PING, Json{{"name", "\xFF\xFE"}});
    EXPECT_ANY_THROW(NewEncryptionSendBuilder(account.link()).build(broken, board));
    EXPECT_EQ(board.sessionCounter, 0);
}
