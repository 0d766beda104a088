/*
 * Builds encrypted packets for one board of a test account and inspects them as a receiver would:
 * the header gives the session id and counter, and trying the board's keys shows which one sealed
 * the packet. Tests set key state through packetKeys() before building and read it back through
 * keys(). Two counts are kept apart: the board's sessionCounter, and one for the user key that has
 * to outlive restarts and sign-outs.
 */
#include "core/link/BoardSession.h"
#include "core/link/NewEncryptionSendBuilder.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/store/StorageManager.h"
#include "core/model/store/StoreKeys.h"
#include "core/protocol/Command.h"
#include "core/protocol/wire/NewEncryptionHeader.h"
#include "core/protocol/wire/NewEncryptionPacket.h"
#include "core/support/JsonCodec.h"
#include "testkit/TransportFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace halvoro;
using namespace halvoro::test;

namespace {

class NewEncryptionSendBuilderAnyCommand : public Command {
public:
    explicit NewEncryptionSendBuilderAnyCommand(CommandTypes type, Json body = Json{{"k", 1}})
        : type_(type), body_(std::move(body)) {}
    CommandTypes commandType() const override { return type_; }
    Json toJson() const override { return body_; }

private:
    CommandTypes type_;
    Json body_;
};

// Which of the board's keys opens the packet, by name; "" when none does.
std::string keyThatOpens(const QByteArray& packet, const BoardSession& board) {
    // The user key is tried first and the first match wins, so "common" or "session" also means
    // that the keys before it did not open the packet.
    const std::pair<const char*, QByteArray> keys[] = {
        {"user", userKeyOf(board.board())},
        {"common", board.keys().commonKey},
        {"session", board.keys().sessionKey},
    };
    // Keys that are unset or of another length, such as the five bytes of "short", are passed
    // over.
    for (const auto& [name, key] : keys)
        if (key.size() == 16 && NewEncryptionPacket::open(packet, key)) return name;
    return "";
}

} // namespace

TEST(NewEncryptionSendBuilder, KeySessionIdAndCounter) {
    using Setup = std::function<void(BoardSession&)>;
    const Setup keyless = [](BoardSession&) {};
    const Setup established = [](BoardSession& b) { establishSession(b, 0xC0FFEE, 42); };
    // Leaves the session key unset, so the builder has to fall back on the common key. That key is
    // derived from the same id that the header must then show.
    const Setup commonOnly = [](BoardSession& b) {
        b.packetKeys().commonSessionId = 0xC0FFEE;
        b.packetKeys().commonKey = commonKeyOf(b.board(), 0xC0FFEE);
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
         [](BoardSession& b) { b.packetKeys().commonSessionId = 9; }, CommandTypes::COMM_SYS_PING,
         "user", 9},
        {"session key and session id", established, CommandTypes::COMM_BR_SEND_TELEGRAM, "session",
         42},
        {"common key while there is no session", commonOnly, CommandTypes::COMM_SYS_PING, "common",
         0xC0FFEE},
        {"login under the user key whatever the session", established, CommandTypes::COMM_SYS_LOGIN,
         "user", kClientId},
        {"login to a keyless board", keyless, CommandTypes::COMM_SYS_LOGIN, "user", kClientId},
        {"a key too short to use: skipped",
         [](BoardSession& b) { b.packetKeys().sessionKey = "short"; }, CommandTypes::COMM_SYS_PING,
         nullptr, 0},
    };
    for (const auto& c : cases) {
        // A new account for each row starts the user-key count over, so each row under that key
        // can expect counter 1.
        BoardAccount account;
        KnxDevice& board = account.board5();
        BoardSession& session = account.session5();
        c.setup(session);
        // Set after the row's setup, so that every row starts from 7 whatever the setup left
        // there. A packet carries the count after it was raised: 8 under the session or common
        // key.
        session.packetKeys().sessionCounter = 7;
        const auto packet = NewEncryptionSendBuilder(account.link())
                                .build(NewEncryptionSendBuilderAnyCommand(c.type), board);
        // The user key is the same in every run: its packets take the user-key counters, which
        // no run repeats (the first is 1), and leave the board's counter alone.
        const bool userKey = c.key && std::string(c.key) == "user";
        // Stands before the check for a packet so that the row with the short key is covered too:
        // it yields no packet, yet its counter goes from 7 to 8.
        EXPECT_EQ(session.keys().sessionCounter, userKey ? 7 : 8)
            << c.what << ": the board's counter is spent by any packet not under the user key";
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
        EXPECT_EQ(header->counter, userKey ? 1 : 8) << c.what;
        EXPECT_EQ(keyThatOpens(*packet, session), c.key) << c.what;
        EXPECT_EQ(NewEncryptionPacket::open(*packet, userKeyOf(board)).has_value(),
                  std::string(c.key) == "user")
            << c.what;
    }
}

TEST(NewEncryptionSendBuilder, RawBodiesUpToTheLastCounterThenANewLogin) {
    BoardAccount account;
    KnxDevice& board = account.board5();
    BoardSession& session = account.session5();
    establishSession(session, 0xC0FFEE, 42);
    // One below the limit: the next packet takes exactly kLastCounter, and the one after it has no
    // counter left.
    session.packetKeys().sessionCounter = NewEncryptionHeader::kLastCounter - 1;
    const NewEncryptionSendBuilder builder(account.link());

    // The length is given because the body starts with a zero byte, where a constructor without it
    // would stop.
    const QByteArray body("\x00\x01\xFEraw", 6);
    const auto last = builder.buildRaw(board, 4, 2, body);
    ASSERT_TRUE(last);
    const auto header = NewEncryptionHeader::parse(*last);
    const auto opened = NewEncryptionPacket::open(*last, session.keys().sessionKey);
    ASSERT_TRUE(header && opened);
    EXPECT_EQ(header->counter, NewEncryptionHeader::kLastCounter);
    EXPECT_EQ(opened->mid(3), body);

    // The counter would wrap to a nonce already used under this key: no packet, a new login.
    EXPECT_FALSE(builder.buildRaw(board, 4, 2, body));
    EXPECT_TRUE(session.keys().loginRequired);
    EXPECT_TRUE(session.keys().sessionKey.isEmpty());
    // Group 1 and command 2 given as plain numbers are enough to be treated as a login: client id
    // as session id, sealed with the user key, and counter 1 because this is the account's first
    // packet under that key.
    const auto login = builder.buildRaw(board, 1, 2, "{}");
    ASSERT_TRUE(login);
    const auto loginHeader = NewEncryptionHeader::parse(*login);
    ASSERT_TRUE(loginHeader);
    EXPECT_EQ(loginHeader->sessionId, kClientId) << "a raw login follows the login's rules";
    EXPECT_EQ(loginHeader->counter, 1);
    EXPECT_TRUE(NewEncryptionPacket::open(*login, userKeyOf(board)));
}

// Each run signs out at its end, as a user may before the next start.
TEST(NewEncryptionSendBuilder, UserKeyCountersNeverRepeatAcrossRestartsOrSignOuts) {
    // Declared outside the loop so that the three runs share one store folder, while the account
    // inside it is a new client each time.
    QTemporaryDir folder;
    std::vector<std::int64_t> counters;
    for (int run = 0; run < 3; ++run) {
        BoardAccount account;
        ASSERT_TRUE(account.app.app.store().init(folder.path()));
        ASSERT_TRUE(account.app.app.authFlows().save());
        const NewEncryptionSendBuilder builder(account.link());
        for (int login = 0; login < 2; ++login) {
            const auto packet = builder.build(
                NewEncryptionSendBuilderAnyCommand(CommandTypes::COMM_SYS_LOGIN), account.board5());
            ASSERT_TRUE(packet);
            const auto header = NewEncryptionHeader::parse(*packet);
            ASSERT_TRUE(header);
            counters.push_back(header->counter);
        }
        account.app.app.auth().logout();
        ASSERT_FALSE(account.app.app.store().containsKey(storeKeys::user)) << "signed out";
    }
    // Sorting brings equal values together, as adjacent_find compares neighbours alone: 1, 2, 1, 2
    // would pass unsorted but becomes 1, 1, 2, 2. The order check after it works on the unsorted
    // list and tolerates equal values, so the two together demand a strict rise.
    std::vector<std::int64_t> sorted = counters;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
        << "a counter used twice under the user key";
    EXPECT_TRUE(std::is_sorted(counters.begin(), counters.end())) << "they only grow";
}

TEST(NewEncryptionSendBuilder, UnencodableCommandThrowsWithoutSpendingTheCounter) {
    BoardAccount account;
    KnxDevice& board = account.board5();
    // These two bytes are not valid UTF-8, so writing the body out as JSON throws and the build
    // fails at that step.
    const NewEncryptionSendBuilderAnyCommand broken(CommandTypes::COMM_SYS_PING,
                                                    Json{{"name", "\xFF\xFE"}});
    EXPECT_ANY_THROW(NewEncryptionSendBuilder(account.link()).build(broken, board));
    EXPECT_EQ(account.session5().keys().sessionCounter, 0);
}
