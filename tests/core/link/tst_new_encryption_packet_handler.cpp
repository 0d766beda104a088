/*
 * Checks how a received packet is matched to a board, opened and turned into a frame, and how it
 * changes that board's keys on the way. Packets are sealed as a board would seal them and given to
 * parseAndDecrypt(), whose result and effect on the session's keys are then compared with a table.
 * The common key is derived from the board and the announced session id; a login reply under that
 * key then brings the session's own id, key and counter. Each case starts from a new account,
 * because the keys are state that one packet leaves behind for the next.
 */
#include "core/link/BoardSession.h"
#include "core/link/NewEncryptionPacketHandler.h"
#include "core/model/board/KnxDevice.h"
#include "core/protocol/wire/NewEncryptionHeader.h"
#include "core/support/JsonCodec.h"
#include "testkit/TransportFixtures.h"

#include <gtest/gtest.h>

#include <functional>

using namespace halvoro;
using namespace halvoro::test;

namespace {

// The common session in force at the start of a case; the other constant is the one a board
// announces as a change.
constexpr std::int64_t kNewEncryptionPacketHandlerCommon = 0xC0FFEE;
constexpr std::int64_t kNewCommon = 0xAB;

// Gives a dropped packet a text of its own, so that it cannot be mistaken for a frame and a
// mismatch prints readably.
std::string hexOr(const std::optional<DecryptedPacket>& packet) {
    return packet ? packet->frame.toHex().toStdString() : "none";
}

std::string frameHex(CommandTypes type, const std::string& body) {
    const CommandTypeBytes bytes = commandTypeBytes(type);
    // A frame is a zero byte, the group, the command and the body. With an empty body three bytes
    // remain, six hex digits.
    return QByteArray(QByteArray(1, 0) + char(bytes.group) + char(bytes.command) +
                      QByteArray::fromStdString(body))
        .toHex()
        .toStdString();
}

} // namespace

TEST(NewEncryptionPacketHandler, Attribution) {
    using Make = std::function<QByteArray(const BoardSession& board)>;
    const std::string body = R"({"r":0})";
    const CommandTypes update = CommandTypes::COMM_BR_UPDATE_ITEM;
    // The first case is one byte short of the 20-byte header. A plain packet from a known board is
    // accepted but not marked as authenticated; an encrypted one is marked so once its tag has
    // verified.
    const struct {
        const char* what;
        Make packet;
        std::string frame; // hex, or "none"
        bool authenticated;
    } cases[] = {
        {"19 bytes", [](const BoardSession&) { return QByteArray(19, 0x11); }, "none", false},
        {"plain header alone from a known board",
         [](const BoardSession& b) {
             // A header with nothing behind it is still a complete message, so a frame without a
             // body is expected, not "none".
             return sealFromBoard(b.board(), {.body = "", .encrypted = false}, {});
         },
         frameHex(update, ""), false},
        {"plain packet from an unknown transmitter",
         [](const BoardSession& b) {
             return sealFromBoard(b.board(), {.encrypted = false, .transmitterId = 99}, {});
         },
         "none", false},
        {"encrypted packet from an unknown transmitter",
         [](const BoardSession& b) {
             // The key is right and the seal is valid; the packet is dropped because no board of
             // the account has the id 99.
             return sealFromBoard(
                 b.board(), {.sessionId = kNewEncryptionPacketHandlerCommon, .transmitterId = 99},
                 b.keys().commonKey);
         },
         "none", false},
        {"the client's own packet, sealed correctly",
         [](const BoardSession& b) {
             // The seal is valid here too, but the client's own packet coming back to it must not
             // pass for a board's message.
             return sealFromBoard(
                 b.board(),
                 {.sessionId = kNewEncryptionPacketHandlerCommon, .transmitterId = kClientId},
                 b.keys().commonKey);
         },
         "none", false},
        {"under the session key",
         [](const BoardSession& b) {
             return sealFromBoard(b.board(), {.sessionId = 42, .commonSession = false},
                                  b.keys().sessionKey);
         },
         frameHex(update, body), true},
        {"under the common key",
         [](const BoardSession& b) {
             return sealFromBoard(b.board(), {.sessionId = kNewEncryptionPacketHandlerCommon},
                                  b.keys().commonKey);
         },
         frameHex(update, body), true},
        {"session packet under the common key",
         [](const BoardSession& b) {
             // The header says which key applies. A packet marked as a session packet is not tried
             // under the common key as well.
             return sealFromBoard(b.board(), {.sessionId = 42, .commonSession = false},
                                  b.keys().commonKey);
         },
         "none", false},
        {"a flipped tag byte",
         [](const BoardSession& b) {
             QByteArray p = sealFromBoard(
                 b.board(), {.sessionId = kNewEncryptionPacketHandlerCommon}, b.keys().commonKey);
             // The tag lies at the end, and flipping one bit is certain to change the byte
             // whatever its value was.
             p[p.size() - 1] = char(p[p.size() - 1] ^ 1);
             return p;
         },
         "none", false},
        {"a changed reserved header byte",
         [](const BoardSession& b) {
             QByteArray p = sealFromBoard(
                 b.board(), {.sessionId = kNewEncryptionPacketHandlerCommon}, b.keys().commonKey);
             // The header is covered by the tag as additional data, so altering even a byte that
             // carries no meaning makes the packet fail.
             p[1] = 1;
             return p;
         },
         "none", false},
    };
    for (const auto& c : cases) {
        BoardAccount account;
        KnxDevice& board = account.board5();
        // Has to come before the packet is made, since the cases seal with the keys this puts into
        // the session.
        establishSession(account.session5(), kNewEncryptionPacketHandlerCommon, 42);
        const auto result = NewEncryptionPacketHandler(account.link())
                                .parseAndDecrypt(c.packet(account.session5()));
        EXPECT_EQ(hexOr(result), c.frame) << c.what;
        if (!result) continue;
        // Compares addresses: the result must point to the account's own board, not to a copy.
        EXPECT_EQ(result->board.get(), &board) << c.what;
        EXPECT_EQ(result->authenticated, c.authenticated) << c.what;
    }
}

TEST(NewEncryptionPacketHandler, CommonSessionChanges) {
    const auto login = CommandTypes::COMM_SYS_LOGIN;
    const auto update = CommandTypes::COMM_BR_UPDATE_ITEM;
    const struct {
        const char* what;
        bool established; // else the board knows no common session
        CommandTypes type;
        bool forged;
        std::optional<std::int64_t> commonSessionAfter;
        bool loginRequired;
    } cases[] = {
        {"first announcement installs the key", false, update, false, kNewCommon, false},
        {"a changed session asks for a login", true, update, false, kNewCommon, true},
        {"the login reply brings the change itself", true, login, false, kNewCommon, false},
        {"a forged announcement changes nothing", true, update, true,
         kNewEncryptionPacketHandlerCommon, false},
        {"a forged first announcement changes nothing", false, update, true, std::nullopt, false},
    };
    for (const auto& c : cases) {
        BoardAccount account;
        KnxDevice& board = account.board5();
        const PacketKeys& keys = account.session5().keys();
        if (c.established)
            establishSession(account.session5(), kNewEncryptionPacketHandlerCommon, 42);
        // A copy, because `keys` is a reference and will show the state after the packet.
        const QByteArray sessionKeyBefore = keys.sessionKey;
        // The forged packet is sealed with another board's key for the same session id. It is
        // well-formed, but does not open under the key derived for the board it names.
        const QByteArray key =
            c.forged ? commonKeyOf(account.board6(), kNewCommon) : commonKeyOf(board, kNewCommon);
        const auto result =
            NewEncryptionPacketHandler(account.link())
                .parseAndDecrypt(sealFromBoard(
                    board, {.type = c.type, .body = "{}", .sessionId = kNewCommon}, key));

        EXPECT_EQ(result.has_value(), !c.forged) << c.what;
        EXPECT_EQ(keys.commonSessionId, c.commonSessionAfter) << c.what;
        // With no common session known, the key must be empty too; the id and the key are set
        // together or not at all.
        EXPECT_EQ(keys.commonKey,
                  c.commonSessionAfter ? commonKeyOf(board, *c.commonSessionAfter) : QByteArray())
            << c.what;
        EXPECT_EQ(keys.loginRequired, c.loginRequired) << c.what;
        // When a login is asked for, the old session key must be gone. In the other cases it stays
        // as it was, even after a login reply with an empty object.
        EXPECT_EQ(keys.sessionKey, c.loginRequired ? QByteArray() : sessionKeyBefore) << c.what;
    }
}

TEST(NewEncryptionPacketHandler, LoginReplySetsUpTheSession) {
    // Taken from an account of its own; the key depends on the board's data and the session id, so
    // it is the same for the account each case creates.
    const QByteArray commonKey =
        commonKeyOf(BoardAccount().board5(), kNewEncryptionPacketHandlerCommon);
    // Each case starts with counter 3, no session id and a login required. A session id alone ends
    // that requirement, session info adds the key and restarts the counter at 0, and the text
    // "abc" as an id counts as 0. Session info of the wrong type spoils the whole update: even the
    // valid id 77 beside it is not taken.
    const struct {
        const char* what;
        std::string body;
        std::optional<std::int64_t> sessionId;
        std::int64_t counter;
        bool loginRequired;
        QByteArray sessionKey;
    } cases[] = {
        {"counter without session id", R"({"r":0,"sessionCounter":5})", std::nullopt, 5, true, {}},
        // Without a new session key the counter never goes back: 3 stays.
        {"neither", R"({"r":0})", std::nullopt, 3, true, {}},
        {"decimal texts", R"({"sessionId":"77","sessionCounter":"12"})", 77, 12, false, {}},
        {"a session id that is no number", R"({"sessionId":"abc"})", 0, 3, false, {}},
        {"session info derives the key", R"({"sessionId":77,"sessionInfo":"abc"})", 77, 0, false,
         sessionKeyOf(commonKey, 77, "abc")},
        {"empty session info", R"({"sessionId":77,"sessionInfo":""})", 77, 3, false, {}},
        {"padding after the object",
         std::string(R"({"sessionId":8,"sessionInfo":"x"})") + std::string("\0\0\n", 3), 8, 0,
         false, sessionKeyOf(commonKey, 8, "x")},
        {"session info of the wrong kind fails the update",
         R"({"sessionId":77,"sessionInfo":5})",
         std::nullopt,
         3,
         true,
         {}},
        {"no object at all", "garbage", std::nullopt, 3, true, {}},
    };
    for (const auto& c : cases) {
        BoardAccount account;
        KnxDevice& board = account.board5();
        PacketKeys& keys = account.session5().packetKeys();
        keys.commonSessionId = kNewEncryptionPacketHandlerCommon;
        keys.commonKey = commonKey;
        // A value other than 0, so that a counter left alone can be told from one that was
        // restarted.
        keys.sessionCounter = 3;
        keys.loginRequired = true;
        const auto result =
            NewEncryptionPacketHandler(account.link())
                .parseAndDecrypt(sealFromBoard(board,
                                               {.type = CommandTypes::COMM_SYS_LOGIN,
                                                .body = c.body,
                                                .sessionId = kNewEncryptionPacketHandlerCommon},
                                               commonKey));
        ASSERT_TRUE(result) << c.what << ": the reply is handed on in any case";
        // Synchronous: the key is in place when the reply is handed on.
        EXPECT_EQ(keys.sessionId, c.sessionId) << c.what;
        EXPECT_EQ(keys.sessionCounter, c.counter) << c.what;
        EXPECT_EQ(keys.loginRequired, c.loginRequired) << c.what;
        EXPECT_EQ(keys.sessionKey, c.sessionKey) << c.what;
    }
}

TEST(NewEncryptionPacketHandler, ALoginReplyMovesTheCounterBackOnlyWithANewSessionKey) {
    // The counter is part of the GCM nonce, and a nonce must not occur twice under one key. So
    // under an unchanged key the counter may only rise, and a new key alone allows a lower start.
    // The negative value in the last case is ignored, and the new session begins at 0.
    const struct {
        const char* what;
        const char* body;
        std::int64_t counter;
    } cases[] = {
        {"the same session: the counter stays",
         R"({"sessionId":42,"sessionInfo":"info-1",)"
         R"("sessionCounter":10})",
         50},
        {"a higher counter is taken", R"({"sessionId":42,"sessionCounter":90})", 90},
        {"a new session starts where the board says",
         R"({"sessionId":43,"sessionInfo":"info-2",)"
         R"("sessionCounter":10})",
         10},
        {"a counter beyond 32 bits is the last one",
         R"({"sessionId":42,"sessionCounter":99999999999999999})",
         NewEncryptionHeader::kLastCounter},
        {"a negative counter is none", R"({"sessionId":44,"sessionInfo":"i","sessionCounter":-9})",
         0},
    };
    for (const auto& c : cases) {
        BoardAccount account;
        KnxDevice& board = account.board5();
        PacketKeys& keys = account.session5().packetKeys();
        // The first case sends the same id with the same "info-1", which derives the same key
        // again; the board's 10 is then not taken.
        establishSession(account.session5(), kNewEncryptionPacketHandlerCommon, 42, "info-1");
        // Lies between the 10 and the 90 of the replies, so both directions can be seen.
        keys.sessionCounter = 50;
        const auto result =
            NewEncryptionPacketHandler(account.link())
                .parseAndDecrypt(sealFromBoard(board,
                                               {.type = CommandTypes::COMM_SYS_LOGIN,
                                                .body = c.body,
                                                .sessionId = kNewEncryptionPacketHandlerCommon},
                                               keys.commonKey));
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(keys.sessionCounter, c.counter) << c.what;
    }
}

TEST(NewEncryptionPacketHandler, PlainLoginReplySetsUpNothing) {
    BoardAccount account;
    KnxDevice& board = account.board5();
    // The body would set up a whole session if it came encrypted. Sent in the clear, it proves
    // nothing about the sender, so its values must not reach the keys.
    const auto result = NewEncryptionPacketHandler(account.link())
                            .parseAndDecrypt(sealFromBoard(
                                board,
                                {.type = CommandTypes::COMM_SYS_LOGIN,
                                 .body = R"({"sessionId":7,"sessionInfo":"x","sessionCounter":9})",
                                 .encrypted = false},
                                {}));
    // The reply is still handed on, with its flag telling the receiver that nobody vouched for it.
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->authenticated);
    EXPECT_FALSE(account.session5().keys().sessionId);
    // The reply named 9; the counter stays at its initial 0.
    EXPECT_EQ(account.session5().keys().sessionCounter, 0);
}
