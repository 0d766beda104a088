/*
 * Drives the board simulator over UDP on the loopback address, inside the test process or, in two
 * tests, as a separate program. A hand-written client builds frames from the wire classes, sends
 * them, and checks the answers, the board's state or its signals. Login comes before any telegram
 * or transfer that should succeed, because its reply carries what the session key is made from.
 * In-process, client and board share one thread, so the board reads nothing until a helper runs
 * the event loop. Further helpers, below the first tests, carry whole file transfers: a start,
 * windows of chunks, then the end.
 */
#include "BoardSimulator.h"
#include "ItemsFile.h"
#include "core/protocol/wire/Cipher.h"
#include "core/protocol/wire/FtpFrame.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "core/protocol/wire/LittleEndian.h"
#include "core/protocol/wire/NewEncryptionHeader.h"
#include "core/protocol/wire/NewEncryptionKeys.h"
#include "core/protocol/wire/NewEncryptionMethods.h"
#include "core/protocol/wire/NewEncryptionPacket.h"
#include "core/protocol/wire/STM32CRC.h"
#include "core/support/JsonCodec.h"
#include "testkit/BuildPaths.h"
#include "testkit/EventLoopWait.h"

#include <QDir>
#include <QFile>
#include <QNetworkDatagram>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

using namespace halvoro;
using boardsim::BoardSimConfig;
using boardsim::BoardSimulator;
using boardsim::FileFaults;
using boardsim::FileTransferCounters;
using boardsim::SimulatedFileTransfers;

namespace {

// Goes to the board as its info label and into deriveKey() on the client's side. Both must use the
// same text, or the two ends derive different keys and no packet opens.
constexpr char kLabel[] = "TESTLABEL";
// One secret serves both protocols: Cipher takes the text as it is for legacy frames, while
// packets start from its stringTo16Bytes() form.
constexpr char kKey[] = "0123456789abcdef";
// Some login and telegram texts spell this id out as 1234, so a new value has to be changed there
// too.
constexpr std::int64_t kClientId = 1234;

// With no common session the board speaks legacy frames; with one it speaks packets. Item 12
// starts at 0 and item 13 at 1, so the telegrams in the tests, which send the opposite value,
// cause a real change.
BoardSimConfig config(std::optional<std::uint32_t> commonSession) {
    BoardSimConfig c;
    c.id = 5;
    c.uid = "A1B2";
    c.keyText = kKey;
    c.infoLabel = kLabel;
    c.commonSession = commonSession;
    c.itemsJson = R"([{"id": 12, "st": 0}, {"id": 13, "st": 1}])";
    return c;
}

// The info text is the label with the board's id in decimal, "TESTLABEL5" by default, so the
// default id has to match the one in config(). The salt goes in as four little-endian bytes: 1234
// is 0x04D2 and becomes D2 04 00 00.
QByteArray deriveKey(const QByteArray& input, std::int64_t salt, std::int64_t boardId = 5) {
    return NewEncryptionMethods::hkdfSha256(input, QByteArray(kLabel) + QByteArray::number(boardId),
                                            NewEncryptionMethods::uint32To4BytesLe(salt));
}

// A bare client socket that sends frames and waits for the board's answers.
class Client {
public:
    explicit Client(quint16 boardPort) : boardPort_(boardPort) {
        // Port 0 lets the system pick a free port, so several clients can exist at once without
        // clashing.
        EXPECT_TRUE(socket_.bind(QHostAddress::LocalHost, 0));
    }
    void send(const QByteArray& bytes) {
        socket_.writeDatagram(bytes, QHostAddress::LocalHost, boardPort_);
    }
    // Runs the event loop meanwhile: the board answers some frames from its timers. A short
    // `timeoutMs` looks for silence; by default only a hang ends the wait.
    QByteArray receive(int timeoutMs = test::hangDeadlineMs()) {
        // A timeout gives an empty array, which callers read as "no answer". Each call takes one
        // datagram; others stay queued in the socket for the next call, so the order of answers is
        // kept.
        if (!test::runEventsUntil([this] { return socket_.hasPendingDatagrams(); }, timeoutMs))
            return {};
        return socket_.receiveDatagram().data();
    }

private:
    QUdpSocket socket_;
    quint16 boardPort_;
};

QByteArray packet(std::uint8_t group, std::uint8_t command, std::int64_t sessionId,
                  std::int64_t counter, const QByteArray& key, const QByteArray& plaintext) {
    // The sender and receiver ids are fixed, and the receiver 5 must match the id in config().
    // Session, counter and key are the caller's choice, which lets a test seal a well-formed
    // packet under a wrong key.
    const auto header = NewEncryptionHeader::build({.group = group,
                                                    .command = command,
                                                    .transmitterId = kClientId,
                                                    .receiverId = 5,
                                                    .sessionId = sessionId,
                                                    .counter = counter});
    return NewEncryptionPacket::seal(header, key, plaintext);
}

QByteArray packet(std::uint8_t group, std::uint8_t command, std::int64_t sessionId,
                  std::int64_t counter, const QByteArray& key, const Json& body) {
    // Serialises the body and hands the text to the overload above, which does the sealing.
    return packet(group, command, sessionId, counter, key, QByteArray::fromStdString(body.dump()));
}

// Replaces the items file as a user's editor saves it.
void writeItemsFile(const QString& path, const QByteArray& text) {
    // The file is closed, and so flushed, when this function returns. A failed open ends only this
    // helper: the test is marked as failed, but its caller carries on.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

Json bodyOf(const QByteArray& frame, std::string_view key) {
    // An empty key is for frames that must be readable in plain, including those already opened
    // from a packet. A frame under the legacy cipher needs kKey.
    return parseJsonOrDiscarded(LegacyFrame::messageParser(frame, key));
}

// Lets the board's socket read what the client sent.
void pump(BoardSimulator& board, int expectedHandled) {
    // Creating the spy after the client has sent is early enough: the datagram waits in the
    // board's socket until the event loop runs, which first happens in the wait below.
    QSignalSpy handled(&board, &BoardSimulator::handled);
    test::waitUntil([&] { return handled.count() >= expectedHandled; });
    // The count has to match exactly, so a frame handled twice fails as well as one not handled.
    // The assertion leaves only pump(); the calling test goes on.
    ASSERT_EQ(handled.count(), expectedHandled);
}

} // namespace

TEST(BoardSimulator, SpeaksLegacyFramesWithoutACommonSession) {
    BoardSimulator board(config(std::nullopt));
    ASSERT_TRUE(board.start());
    Client client(board.port());
    const Cipher cipher(kKey);

    // The login body is enciphered although its reply comes back in plain, so the reply alone does
    // not show that the client's key was right.
    client.send(LegacyFrame::legacyFrame(true, commandTypeBytes(CommandTypes::COMM_SYS_LOGIN),
                                         cipher.encrypt(R"({"uv":3,"uid":"A1B2","id":1234})")));
    pump(board, 1);
    const QByteArray login = client.receive();
    // The first byte tells plain (0) from enciphered (1); the next two are the group and command,
    // here 1 and 2.
    ASSERT_EQ(login.left(3), QByteArray::fromHex("000102")); // plain: readable without the key
    EXPECT_EQ(bodyOf(login, "")["boardId"], "A1B2");
    EXPECT_EQ(bodyOf(login, "")["r"], 0);

    // Command 2 sets the item's state. Item 12 starts at 0, so asking for 1 makes the board report
    // an update, and the same value must then show in the board's own item list.
    client.send(LegacyFrame::legacyFrame(
        true, commandTypeBytes(CommandTypes::COMM_BR_SEND_TELEGRAM),
        cipher.encrypt(R"({"r":-1,"tick":0,"packets":[{"id":12,"com":2,"st":1}],"user":1234})")));
    pump(board, 1);
    const QByteArray update = client.receive();
    ASSERT_EQ(update.left(3), QByteArray::fromHex("010202")); // enciphered item update
    EXPECT_EQ(bodyOf(update, kKey)["packets"], parseJson(R"([{"id":12,"st":1}])"));
    const Json* state = board.items().state(12);
    ASSERT_TRUE(state);
    EXPECT_EQ((*state)["st"], 1);
}

TEST(BoardSimulator, OpensAnEncryptedSessionAtLogin) {
    constexpr std::uint32_t kCommon = 0xC0FFEE;
    BoardSimulator board(config(kCommon));
    ASSERT_TRUE(board.start());
    Client client(board.port());
    // Root of the key chain: salted with the client's id it gives the login key, salted with the
    // common session it gives the common key, and the common key goes into the session key.
    const QByteArray staticKey = NewEncryptionKeys::stringTo16Bytes(kKey);

    // The login goes under the user key, with the client's id as session id and salt.
    client.send(packet(1, 2, kClientId, 1, deriveKey(staticKey, kClientId), Json{{"uv", 3}}));
    pump(board, 1);
    const QByteArray reply = client.receive();
    const auto header = NewEncryptionHeader::parse(reply);
    // The header can be parsed before any key is known, and it must be: its common-session flag
    // tells which key opens the rest.
    ASSERT_TRUE(header);
    EXPECT_TRUE(header->usesCommonSession());
    EXPECT_EQ(header->sessionId, kCommon);
    EXPECT_EQ(header->transmitterId, 5);
    const QByteArray commonKey = deriveKey(staticKey, kCommon);
    // Opening a packet yields a frame in the legacy plain layout, which is why bodyOf() reads it
    // with an empty key.
    const auto loginFrame = NewEncryptionPacket::open(reply, commonKey);
    ASSERT_TRUE(loginFrame);
    const Json login = bodyOf(*loginFrame, "");
    ASSERT_TRUE(login.contains("sessionId"));
    const std::int64_t sessionId = login["sessionId"];
    // The session key mixes the new session id, as four little-endian bytes, with the session info
    // and the common key. The first two arrive inside the encrypted reply, so only a client that
    // could open it can go on.
    const QByteArray sessionKey = NewEncryptionKeys::makeSessionKey(
        NewEncryptionMethods::uint32To4BytesLe(sessionId),
        QByteArray::fromStdString(login["sessionInfo"].get<std::string>()), commonKey);
    EXPECT_TRUE(board.hasSession());

    // A telegram under the session key is answered under the same key.
    client.send(packet(2, 1, sessionId, 2, sessionKey,
                       parseJson(R"({"packets":[{"id":13,"com":2,"st":0}]})")));
    pump(board, 1);
    const QByteArray update = client.receive();
    const auto updateHeader = NewEncryptionHeader::parse(update);
    ASSERT_TRUE(updateHeader);
    // The flag must be clear now: the answer belongs to the session, and sessionKey rather than
    // commonKey has to open it.
    EXPECT_FALSE(updateHeader->usesCommonSession());
    const auto updateFrame = NewEncryptionPacket::open(update, sessionKey);
    ASSERT_TRUE(updateFrame);
    EXPECT_EQ(bodyOf(*updateFrame, "")["packets"], parseJson(R"([{"id":13,"st":0}])"));

    // A new common session ends the session: the old key no longer opens anything.
    board.setCommonSession(kCommon + 1);
    // The session ends within the call itself, before any event runs. The packet sent next has a
    // fresh counter and the formerly valid key, so the ended session is what makes the board drop
    // it.
    EXPECT_FALSE(board.hasSession());
    QSignalSpy dropped(&board, &BoardSimulator::droppedDatagram);
    client.send(packet(2, 1, sessionId, 3, sessionKey, parseJson(R"({"packets":[]})")));
    ASSERT_TRUE(test::waitUntil([&] { return dropped.count() > 0; }));
}

// Runs one board of each protocol side by side and expects the droppedDatagram signal for input
// that does not fit the protocol, the key or the layout.
TEST(BoardSimulator, DropsWhatItCannotRead) {
    BoardSimulator keyed(config(7));
    BoardSimulator keyless(config(std::nullopt));
    ASSERT_TRUE(keyed.start());
    ASSERT_TRUE(keyless.start());
    const QByteArray legacyLogin = LegacyFrame::legacyFrame(
        true, commandTypeBytes(CommandTypes::COMM_SYS_LOGIN), Cipher(kKey).encrypt("{}"));
    // Ids, session and counter are those of a good login and only the key differs. The same bytes
    // also serve as the packet sent to the board that knows no packets.
    const QByteArray wrongKeyLogin = packet(1, 2, kClientId, 1, QByteArray(16, 'x'), Json{});
    struct Case {
        BoardSimulator* board;
        QByteArray datagram;
        const char* what;
    };
    const Case cases[] = {
        {&keyed, legacyLogin, "a legacy frame to a board that speaks packets"},
        {&keyed, wrongKeyLogin, "a packet under a wrong key"},
        {&keyed, QByteArray(40, '\x11'), "garbage shaped like a packet"},
        {&keyless, wrongKeyLogin, "a packet to a board without a common session"},
        {&keyless, QByteArray::fromHex("0001"), "a frame too short to carry a type"},
        {&keyless, QByteArray::fromHex("010102") + "not a block", "an unreadable body"},
    };
    for (const Case& c : cases) {
        Client client(c.board->port());
        // A new spy for each case starts its count at zero, so a drop from an earlier case cannot
        // satisfy a later one.
        QSignalSpy dropped(c.board, &BoardSimulator::droppedDatagram);
        client.send(c.datagram);
        EXPECT_TRUE(test::waitUntil([&] { return dropped.count() > 0; })) << c.what;
    }
}

TEST(BoardSimulator, ExecutableAnnouncesItsPort) {
    QTemporaryDir files;
    QProcess process;
    // Port 0 asks for any free port, so the real one is known only from the line the program
    // prints.
    process.start(test::boardSimProgram(),
                  {"--port", "0", "--id", "5", "--uid", "A1B2", "--key", kKey, "--info-label",
                   kLabel, "--common-session", "99", "--files", files.path(), "--file-window", "4",
                   "--listing-part", "10", "--chunk-checksums"});
    ASSERT_TRUE(process.waitForReadyRead(test::hangDeadlineMs()));
    const QByteArray line = process.readLine().trimmed();
    process.kill();
    process.waitForFinished();
    // The number starts after the six characters of "ready ". toInt() gives 0 for text that is no
    // number, so the check below also catches a malformed line.
    ASSERT_TRUE(line.startsWith("ready ")) << line.toStdString();
    EXPECT_GT(line.mid(6).toInt(), 0);
    EXPECT_TRUE(QDir(files.filePath("1")).exists()); // the drives' folders
}

TEST(BoardSimulator, EditingTheItemsFileWorksTheItemsAtTheBoard) {
    QTemporaryDir folder;
    const QString items = folder.filePath(QStringLiteral("items.json"));
    const auto write = [&items](const QByteArray& text) { writeItemsFile(items, text); };
    write(R"([{"id": 1, "st": 0}, {"id": 2, "st": 0}])");
    QProcess process;
    process.start(test::boardSimProgram(), {"--id", "5", "--uid", "A1B2", "--key", kKey,
                                            "--info-label", kLabel, "--items", items});
    ASSERT_TRUE(process.waitForReadyRead(test::hangDeadlineMs()));
    EXPECT_TRUE(process.readLine().startsWith("ready "));
    // One item changed, one unknown to the board, one written as it was.
    write(R"([{"id": 1, "st": 1}, {"id": 9, "st": 1}, {"id": 2, "st": 0}])");
    // The count covers real changes only: item 1 went from 0 to 1, item 9 does not exist on the
    // board, and item 2 kept its value, hence "changed 1".
    ASSERT_TRUE(process.waitForReadyRead(test::hangDeadlineMs()));
    EXPECT_EQ(process.readLine().trimmed(), "changed 1");
    process.kill();
    process.waitForFinished();
}

// Follows the items file in both directions: what the board changes must reach the file, and what
// a user writes must reach the board, without the board's own writes coming back as edits.
TEST(BoardSimulator, TheItemsFileShowsWhatTheBoardChangedAndTakesOnlyTheUsersEdits) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("items.json"));
    const auto write = [&path](const QByteArray& text) { writeItemsFile(path, text); };
    // Reads the file anew on each call, so it can be polled in a wait until the board's change has
    // been written.
    const auto shown = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? parseJsonOrDiscarded(file.readAll().toStdString())
                                              : Json();
    };
    write(R"([{"id": 12, "kind": "swLight", "st": 0}, {"id": 13, "st": 1}])");
    BoardSimConfig c = config(std::nullopt);
    c.itemsJson = R"([{"id": 12, "kind": "swLight", "st": 0}, {"id": 13, "st": 1}])";
    BoardSimulator board(c);
    ASSERT_TRUE(board.start());
    boardsim::ItemsFile file(path, board);
    Client client(board.port());
    const Cipher cipher(kKey);
    // Sends one message and takes one answer off the socket, so the next call does not meet an old
    // reply. The answers' content is not checked here; the file is.
    const auto send = [&](CommandTypes type, const Json& body) {
        client.send(LegacyFrame::legacyFrame(
            true, commandTypeBytes(type), cipher.encrypt(QByteArray::fromStdString(body.dump()))));
        pump(board, 1);
        client.receive();
    };
    send(CommandTypes::COMM_SYS_LOGIN, Json{{"uv", 3}, {"uid", "A1B2"}, {"id", kClientId}});

    // A telegram switches the light and one saves a schedule on it: the file shows both, and the
    // kind the light is played by.
    const Json schedule = parseJson(R"({"name": "night", "isOn": true, "days": 127,
        "hasNext": false, "first": {"sen": 0, "type": 0, "sign": 0, "minutes": 1200, "key": 0,
        "st": 1}})");
    // The save command is the schedule plus the item's id and command 27. The schedule itself
    // stays untouched so that the file's copy can be compared with it later.
    Json save = schedule;
    save.update(Json{{"id", 12}, {"com", 27}});
    send(CommandTypes::COMM_BR_SEND_TELEGRAM,
         Json{{"packets", Json::array({Json{{"id", 12}, {"com", 2}, {"st", 1}}, save})}});
    // Both changes travel in one telegram, so once the switch shows 1 the schedule is expected in
    // the file as well.
    ASSERT_TRUE(test::waitUntil([&] { return shown()[0].value("st", Json()) == 1; }));
    const Json light = shown()[0];
    EXPECT_EQ(light["kind"], "swLight");
    ASSERT_EQ(light.value("schedules", Json()).size(), 1u);
    EXPECT_EQ(light["schedules"][0]["name"], "night");
    EXPECT_EQ(light["schedules"][0]["first"], schedule["first"]);

    // The notice of the board's own write may come after the board moved on: it is no edit that
    // takes the board back.
    EXPECT_EQ(board.changeItems(parseJson(R"([{"id": 13, "st": 0}])")), 1);
    // No events run between the change and this call, so the file may still say 1 for item 13
    // while the board says 0. Taking that old text for a user's edit would set the item back to 1.
    file.takeEdits();
    EXPECT_EQ(board.items().state(13)->value("st", -1), 0);
    ASSERT_TRUE(test::waitUntil([&] { return shown()[1].value("st", Json()) == 0; }));

    // A user's edit works the item, also back to what the board wrote before.
    const Json before = shown();
    // Item 12 goes from 1 to 0 through the edit and back to 1 through the second write. That
    // second content equals what the board itself once wrote, so remembering every earlier write
    // as "not an edit" would wrongly ignore it.
    Json edited = before;
    edited[0]["st"] = 0;
    write(QByteArray::fromStdString(edited.dump(1)));
    ASSERT_TRUE(test::waitUntil([&] { return board.items().state(12)->value("st", -1) == 0; }));
    write(QByteArray::fromStdString(before.dump(1) + "\n"));
    EXPECT_TRUE(test::waitUntil([&] { return board.items().state(12)->value("st", -1) == 1; }));

    // A board started again from the file keeps the schedules.
    c.itemsJson = QByteArray::fromStdString(shown().dump());
    // The second board is built but not started: its items come from the configuration text alone,
    // so the constructor is enough to show that schedules survive.
    BoardSimulator again(c);
    EXPECT_EQ(again.items().entries()[0]["schedules"], light["schedules"]);
}

// A player's entry given "bluetoothRequest" in the items file has that user ask for the player's
// Bluetooth: the client hears the request, the board gives the code it sent the user, the key
// leaves the file, and an approval with that code pairs the user's device.
TEST(BoardSimulator, TheItemsFileRaisesABluetoothRequestThatTheCodePairs) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("items.json"));
    const auto write = [&path](const QByteArray& text) { writeItemsFile(path, text); };
    write(R"([{"id": 21, "on": 1}])");
    BoardSimConfig c = config(std::nullopt);
    c.itemsJson = R"([{"id": 21, "on": 1}])";
    BoardSimulator board(c);
    ASSERT_TRUE(board.start());
    boardsim::ItemsFile file(path, board);
    // Catches the code meant for the user. It is the signal's second argument and is needed
    // further down to play the approval.
    QSignalSpy asked(&file, &boardsim::ItemsFile::bluetoothRequested);
    Client client(board.port());
    const Cipher cipher(kKey);
    // Only sends, unlike the helper of the same name in the test before: the Bluetooth request
    // comes from the board unasked, so the test decides itself when to read.
    const auto send = [&](CommandTypes type, const Json& body) {
        client.send(LegacyFrame::legacyFrame(
            true, commandTypeBytes(type), cipher.encrypt(QByteArray::fromStdString(body.dump()))));
    };
    send(CommandTypes::COMM_SYS_LOGIN, Json{{"uv", 3}, {"uid", "A1B2"}, {"id", kClientId}});
    pump(board, 1);
    client.receive();

    write(R"([{"id": 21, "on": 1, "bluetoothRequest": {"name": "Sara", "port": 1}}])");
    // There is no pump() before this, since no client frame is handled: the edited file makes the
    // board send. receive() runs the event loop that lets the edit be noticed.
    const QByteArray request = client.receive();
    ASSERT_EQ(LegacyFrame::commandParser(request).readableType(),
              CommandTypes::COMM_AUDIO_BT_KEY_REQUEST);
    const Json body = bodyOf(request, kKey);
    EXPECT_EQ(body["name"], "Sara");
    EXPECT_EQ(body["id"], 21);
    EXPECT_EQ(body["port"], 1);
    ASSERT_TRUE(test::waitUntil([&] { return asked.size() == 1; }));
    const qint64 code = asked[0][1].toLongLong();
    // Removing the key is a separate write to the file and may come later than the signal, so it
    // is polled for.
    ASSERT_TRUE(test::waitUntil([&] {
        QFile shown(path);
        return shown.open(QIODevice::ReadOnly) && !shown.readAll().contains("bluetoothRequest");
    })) << "the request is taken out of the file";

    // The response carries the code from the signal together with the port, 1, that the file entry
    // named. The pairing is then looked up under that same port.
    send(CommandTypes::COMM_AUDIO_BT_KEY_RESPONSE,
         Json{{"code", code}, {"accept", 1}, {"port", 1}, {"r", -1}});
    ASSERT_TRUE(
        test::waitUntil([&] { return board.musicBluetooth().accessAnswers().size() == 1; }));
    const Json devices = board.musicBluetooth().config(1)["devices"];
    EXPECT_EQ(devices.back()["name"], "Sara");
}

TEST(BoardSimulator, ABoardThatKeptItsFilesRunsTheDatabaseLastWrittenToIt) {
    QTemporaryDir files;
    ASSERT_TRUE(QDir().mkpath(files.filePath(QStringLiteral("0"))));
    QFile database(files.filePath(QStringLiteral("0/db.json")));
    ASSERT_TRUE(database.open(QIODevice::WriteOnly));
    // Five zero bytes follow the JSON text, and the board has to read the database despite them.
    // The version 7 then shows up as "dv" in the login reply.
    database.write(QByteArray(R"({"dv": 7, "items": []})") + QByteArray(5, '\0'));
    // Closing flushes the text to disk, which must happen before the board is built on this
    // folder.
    database.close();
    BoardSimConfig c = config(std::nullopt);
    c.files.folder = files.path();
    BoardSimulator board(c);
    ASSERT_TRUE(board.start());
    Client client(board.port());
    client.send(
        LegacyFrame::legacyFrame(true, commandTypeBytes(CommandTypes::COMM_SYS_LOGIN),
                                 Cipher(kKey).encrypt(R"({"uv":3,"uid":"A1B2","id":1234})")));
    pump(board, 1);
    EXPECT_EQ(bodyOf(client.receive(), "")["dv"], 7);
}

// The board's files, through a client that speaks the transfer frames by hand.
namespace {

constexpr std::uint32_t kFilesCommon = 0xF11E5;
// Sent by the client in its start request. The board has to repeat it in the start reply, in its
// window requests and in the message that ends a write.
constexpr std::int64_t kTransferKey = 4321;

struct Received {
    CommandTypes type = CommandTypes::COMM_NULL;
    Json body;
    // A file-data frame, in the plain layout.
    QByteArray frame;
};

// Computes the checksum from the payload alone, so that it can be compared with the four bytes at
// the end of a full chunk.
std::uint32_t checksumOf(const QByteArray& bytes) {
    STM32CRC checksum;
    checksum.update(bytes);
    return checksum.crc;
}

// Logged in to a legacy board or, with `packets`, to one with a common session.
class FileClient {
public:
    // The board must have been started already: its port is read here, and the login below waits
    // for the reply.
    FileClient(BoardSimulator& board, bool packets, bool encryptedChunks = false)
        : client_(board.port()), packets_(packets), encryptedChunks_(encryptedChunks) {
        if (!packets) {
            send(CommandTypes::COMM_SYS_LOGIN, Json{{"uv", 3}, {"uid", "A1B2"}, {"id", kClientId}});
            // Takes the login reply off the socket; otherwise the first receive() of a test would
            // return it instead of the answer wanted.
            receive();
            return;
        }
        const QByteArray staticKey = NewEncryptionKeys::stringTo16Bytes(kKey);
        // Has to be set before the receive() below, which opens the login reply with it. The
        // session key does not exist yet at that point.
        commonKey_ = deriveKey(staticKey, kFilesCommon);
        client_.send(
            packet(1, 2, kClientId, ++counter_, deriveKey(staticKey, kClientId), Json{{"uv", 3}}));
        const Json login = receive().body;
        sessionId_ = login.value("sessionId", std::int64_t(0));
        sessionKey_ = NewEncryptionKeys::makeSessionKey(
            NewEncryptionMethods::uint32To4BytesLe(sessionId_),
            QByteArray::fromStdString(login.value("sessionInfo", "")), commonKey_);
    }

    void send(CommandTypes type, const Json& body) {
        const CommandTypeBytes bytes = commandTypeBytes(type);
        const QByteArray text = QByteArray::fromStdString(body.dump());
        // A packet carries group and command in its header and takes the body as plain text,
        // because sealing encrypts it. A legacy frame needs the body enciphered first.
        client_.send(
            packets_ ? packet(bytes.group, bytes.command, sessionId_, ++counter_, sessionKey_, text)
                     : LegacyFrame::legacyFrame(true, bytes, Cipher(kKey).encrypt(text)));
    }

    // In a packet; a data chunk to a legacy board in the legacy encrypted form when asked.
    void sendFrame(const QByteArray& frame) {
        // The frame comes in the plain layout with its type in front, and must be at least that
        // header long. Packets and enciphered frames state the type themselves, so the front is
        // cut off to avoid sending it twice.
        const QByteArray afterType = frame.sliced(LegacyFrame::kHeaderSize);
        if (packets_)
            client_.send(packet(3, 2, sessionId_, ++counter_, sessionKey_, afterType));
        else if (encryptedChunks_ && frame.size() > FtpFrame::kHeaderSize)
            client_.send(LegacyFrame::legacyFrame(true, {3, 2}, Cipher(kKey).encrypt(afterType)));
        else
            client_.send(frame);
    }

    // COMM_NULL when nothing came.
    Received receive(int timeoutMs = test::hangDeadlineMs()) {
        QByteArray bytes = client_.receive(timeoutMs);
        if (packets_ && !bytes.isEmpty()) {
            const auto header = NewEncryptionHeader::parse(bytes);
            // The flag picks the key: the login reply comes under the common session, later
            // messages under the session key. A packet that does not open becomes an empty array
            // and is reported below as COMM_NULL, just like silence.
            const bool common = header && header->usesCommonSession();
            bytes = NewEncryptionPacket::open(bytes, common ? commonKey_ : sessionKey_)
                        .value_or(QByteArray());
        }
        if (bytes.size() < LegacyFrame::kHeaderSize) return {};
        const CommandTypes type = commandTypeFromIds(bytes[1], bytes[2]);
        if (type != CommandTypes::COMM_FTP_FILE_DATA) return {type, bodyOf(bytes, kKey), {}};
        // Brings an enciphered chunk into the plain layout, so the code that reads offsets and
        // data does not depend on how the chunk travelled.
        if (bytes[0] == 1) bytes = FtpFrame::decipherLegacy(bytes, Cipher(kKey));
        return {type, Json(), bytes};
    }

private:
    Client client_;
    bool packets_;
    bool encryptedChunks_;
    QByteArray commonKey_;
    QByteArray sessionKey_;
    std::int64_t sessionId_ = 0;
    // Raised before each packet, so the login goes out with 1 and no number is used twice in a
    // session.
    std::int64_t counter_ = 0;
};

BoardSimConfig fileBoard(bool packets = false) {
    BoardSimConfig c = config(packets ? std::optional(kFilesCommon) : std::nullopt);
    // A window of two chunks keeps the numbers small: with 1024 bytes to a chunk, a full window
    // covers 2048 bytes, which is where the next one starts.
    c.files.window = 2;
    c.files.chunkChecksums = true;
    return c;
}

// Lets a table row name just the faults it needs and leaves the other fields at their defaults.
FileFaults faults(const std::function<void(FileFaults&)>& set) {
    FileFaults f;
    set(f);
    return f;
}

QByteArray someBytes(int size) {
    QByteArray bytes;
    // The second term makes the chunks differ. i * 7 alone repeats every 256 bytes, so each
    // 1024-byte chunk would be the same; with i / 251 the chunks at 0, 1024 and 2048 start with 0,
    // 4 and 8, and a swapped or repeated chunk shows.
    for (int i = 0; i < size; ++i)
        bytes.append(char(i * 7 + i / 251));
    return bytes;
}

// rw is 1 for a write and 0 for a read. Buffer size and tag go out as 0, and the board's reply
// supplies the real ones.
Json startRequest(int rw, const std::string& path, qsizetype size, bool replace = false) {
    return Json{{"buff", 0},    {"size", size},        {"tag", 0},
                {"rw", rw},     {"key", kTransferKey}, {"replace", replace},
                {"path", path}, {"crc", true},         {"r", -1},
                {"tick", 0},    {"user", kClientId}};
}

struct Written {
    Received done;
    // The offsets the board's window requests named.
    std::vector<std::uint32_t> requested;
};

// Sends the windows the board asks for; the chunk at `badChecksumAt` goes with a wrong checksum
// once.
Written write(FileClient& client, const std::string& path, const QByteArray& data,
              bool checksums = true, std::optional<std::uint32_t> badChecksumAt = std::nullopt) {
    client.send(CommandTypes::COMM_FTP_START, startRequest(1, path, data.size(), true));
    const Json start = client.receive().body;
    const auto tag = start.value("tag", std::uint32_t(0));
    Written written;
    std::uint32_t offset = 0;
    while (true) {
        // The first window follows from the start reply alone, so it never appears in `requested`.
        // Each later one starts at the offset the board named, which may lie before data already
        // sent.
        for (const std::uint32_t position :
             FtpFrame::windowPositions(data.size(), offset, start.value("buff", 0))) {
            QByteArray chunk = FtpFrame::writeChunk(tag, position, data, checksums);
            // An empty optional equals no position, so without a bad offset nothing is altered.
            // Resetting it after use lets the same chunk go out intact when the board asks again.
            if (position == badChecksumAt) {
                chunk.back() = char(chunk.back() ^ 1);
                badChecksumAt.reset();
            }
            client.sendFrame(chunk);
        }
        written.done = client.receive();
        const auto request = FtpFrame::parse(written.done.frame);
        // A header-only data frame asks for another window. Whatever else comes, be it the end, a
        // failure or silence, finishes the write and is left in `done` for the caller to judge.
        if (written.done.type != CommandTypes::COMM_FTP_FILE_DATA || !request) return written;
        EXPECT_EQ(written.done.frame.size(), FtpFrame::kHeaderSize);
        EXPECT_EQ(request->direction, FtpFrame::Write);
        EXPECT_EQ(request->tag, tag);
        EXPECT_EQ(request->key, kTransferKey);
        offset = request->offset;
        written.requested.push_back(offset);
    }
}

// Acknowledges window after window and ends the read; checks every checksum that comes.
QByteArray read(FileClient& client, const std::string& path) {
    client.send(CommandTypes::COMM_FTP_START, startRequest(0, path, 0));
    const Json start = client.receive().body;
    const auto tag = start.value("tag", std::uint32_t(0));
    const auto size = start.value("size", qsizetype(0));
    QByteArray data;
    while (data.size() < size) {
        // The acknowledged offset is the number of bytes held so far, and it asks for the window
        // from there. For 2501 bytes and two chunks a window, the offsets are 0 and 2048: the
        // first brings two chunks, the second one.
        client.sendFrame(FtpFrame::acknowledgement(tag, kTransferKey, std::uint32_t(data.size())));
        for (int i = 0; i < start.value("buff", 0) && data.size() < size; ++i) {
            const QByteArray frame = client.receive().frame;
            const auto header = FtpFrame::parse(frame);
            // Chunks must come strictly in order. On a gap the partial data is returned and no end
            // message is sent, so the transfer stays open on the board.
            if (!header || header->offset != data.size()) {
                ADD_FAILURE() << "wanted the chunk at " << data.size();
                return data;
            }
            // Takes a full chunk without the checksum behind it. A shorter last chunk is taken up
            // to the end of its frame, so it has to come without a checksum.
            const QByteArray bytes = frame.mid(FtpFrame::kHeaderSize, FtpFrame::kChunkSize);
            if (frame.size() == FtpFrame::kHeaderSize + FtpFrame::kChunkSize + 4) {
                EXPECT_EQ(readUint32Le(frame, FtpFrame::kHeaderSize + FtpFrame::kChunkSize),
                          checksumOf(bytes));
            }
            data.append(bytes);
        }
    }
    // The board sends no answer to this, so a test that needs the read to be over waits for the
    // transferEnded signal. The message has key 0, leaving the tag to name the transfer.
    client.send(CommandTypes::COMM_FTP_DONE,
                Json{{"tag", tag}, {"key", 0}, {"r", 0}, {"tick", 0}, {"user", kClientId}});
    return data;
}

// "chunk 1024", "chunk 0 corrupt" (its checksum does not match), "COMM_FTP_FAILED r 3".
std::string describe(const Received& received) {
    if (received.type != CommandTypes::COMM_FTP_FILE_DATA)
        return std::string(commandTypeName(received.type)) + " r " + received.body["r"].dump();
    const QByteArray& frame = received.frame;
    // Only a full chunk with four extra bytes has a checksum to compare; a shorter one is never
    // called corrupt. The frame must be a valid data frame, as its parsed header is used
    // unchecked.
    const bool corrupt = frame.size() == FtpFrame::kHeaderSize + FtpFrame::kChunkSize + 4 &&
                         readUint32Le(frame, FtpFrame::kHeaderSize + FtpFrame::kChunkSize) !=
                             checksumOf(frame.mid(FtpFrame::kHeaderSize, FtpFrame::kChunkSize));
    return "chunk " + std::to_string(FtpFrame::parse(frame)->offset) + (corrupt ? " corrupt" : "");
}

} // namespace

// Sends a file to the board and fetches it again over each form of transport, then checks the
// bytes, the signals and the counters.
TEST(BoardSimFiles, WritesInWindowsAndReadsBack) {
    struct Setup {
        const char* what;
        bool packets;
        bool legacyEncryptedChunks;
        bool writeChecksums;
    };
    const Setup setups[] = {
        {"legacy board, plain frames", false, false, false},
        {"legacy board, legacy encrypted chunks", false, true, true},
        {"board with packets", true, false, true},
    };
    // As a client writes a file: its bytes and a zero byte.
    const QByteArray data = someBytes(2500) + '\0';
    for (const Setup& setup : setups) {
        BoardSimConfig c = fileBoard(setup.packets);
        c.files.encryptedReadChunks = setup.legacyEncryptedChunks;
        BoardSimulator board(c);
        ASSERT_TRUE(board.start());
        FileClient client(board, setup.packets, setup.legacyEncryptedChunks);
        QSignalSpy stored(&board.fileTransfers(), &SimulatedFileTransfers::fileStored);
        QSignalSpy ended(&board.fileTransfers(), &SimulatedFileTransfers::transferEnded);

        const Written written = write(client, "/1:/Music/a.mp3", data, setup.writeChecksums);
        EXPECT_EQ(written.requested, std::vector<std::uint32_t>{2048}) << setup.what;
        EXPECT_EQ(written.done.type, CommandTypes::COMM_FTP_DONE) << setup.what;
        EXPECT_EQ(written.done.body["key"], kTransferKey) << setup.what;
        EXPECT_EQ(written.done.body["r"], 0) << setup.what;
        EXPECT_EQ(board.fileStore().get("/1:/Music/a.mp3"), data) << setup.what;
        EXPECT_EQ(stored.count(), 1) << setup.what;

        EXPECT_EQ(read(client, "/1:/Music/a.mp3"), data) << setup.what;
        // Covers the write and the read. The read's end is not answered, so the signal is the sign
        // that the board has processed it; the signal's second argument tells success.
        ASSERT_TRUE(test::waitUntil([&] { return ended.count() == 2; })) << setup.what;
        EXPECT_TRUE(ended.at(0).at(1).toBool() && ended.at(1).at(1).toBool()) << setup.what;
        EXPECT_EQ(board.fileTransfers().openTransfers(), 0) << setup.what;
        const FileTransferCounters& counted = board.fileTransfers().counters();
        EXPECT_EQ(counted.chunksReceived, 3) << setup.what;
        EXPECT_EQ(counted.chunksSent, 3) << setup.what;
        EXPECT_EQ(counted.acknowledgements, 2) << setup.what;
    }
}

TEST(BoardSimFiles, WriteTakesOnlyTheNextIntactChunk) {
    struct Case {
        const char* what;
        FileFaults faults;
        std::optional<std::uint32_t> badChecksumAt;
        std::vector<std::uint32_t> requested;
    };
    // 3500 bytes make chunks at 0, 1024, 2048 and 3072. Losing 1024 makes the board ask for it,
    // and the new window of 1024 and 2048 leads on to 3072. Losing 2048 leaves 3072 out of order
    // and not taken, so 2048 is asked for twice. A wrong checksum counts like a loss.
    const Case cases[] = {
        {"every chunk taken", {}, std::nullopt, {2048}},
        {"a chunk dropped",
         faults([](FileFaults& f) { f.dropChunkAt = 1024; }),
         std::nullopt,
         {1024, 3072}},
        {"the first of a window dropped",
         faults([](FileFaults& f) { f.dropChunkAt = 2048; }),
         std::nullopt,
         {2048, 2048}},
        {"a chunk with a wrong checksum", {}, 1024, {1024, 3072}},
    };
    const QByteArray data = someBytes(3500);
    for (const Case& c : cases) {
        BoardSimulator board(fileBoard());
        board.setFileFaults(c.faults);
        ASSERT_TRUE(board.start());
        FileClient client(board, false);
        const Written written = write(client, "/0:/db.json", data, true, c.badChecksumAt);
        EXPECT_EQ(written.requested, c.requested) << c.what;
        EXPECT_EQ(written.done.body["r"], 0) << c.what;
        EXPECT_EQ(board.fileStore().get("/0:/db.json"), data) << c.what;
    }
}

TEST(BoardSimFiles, AnswersOrRefusesAStart) {
    struct Case {
        const char* what;
        FileFaults faults;
        int rw;
        std::string path;
        bool replace;
        std::optional<int> r; // none: no answer
    };
    // The rows share one board and run in order. The start that replaces a.mp3 sends no data, so
    // the later read must still find the three bytes stored before the loop.
    const Case cases[] = {
        {"a new file", {}, 1, "/1:/new.mp3", false, 0},
        {"over a file, replacing it", {}, 1, "/1:/a.mp3", true, 0},
        {"over a file, keeping it", {}, 1, "/1:/a.mp3", false, 13},
        {"a read of a file", {}, 0, "/1:/a.mp3", false, 0},
        {"a read of no file", {}, 0, "/1:/none.mp3", false, 1},
        {"a path out of its drive", {}, 1, "/1:/../a.mp3", true, 1},
        {"a refusing board", faults([](FileFaults& f) { f.refuseStart = 2; }), 1, "/1:/b.mp3",
         false, 2},
        {"a silent board", faults([](FileFaults& f) { f.silent = true; }), 1, "/1:/b.mp3", false,
         std::nullopt},
    };
    BoardSimulator board(fileBoard());
    ASSERT_TRUE(board.start());
    ASSERT_TRUE(board.fileStore().put("/1:/a.mp3", "abc"));
    FileClient client(board, false);
    for (const Case& c : cases) {
        board.setFileFaults(c.faults);
        client.send(CommandTypes::COMM_FTP_START, startRequest(c.rw, c.path, 10, c.replace));
        // Where an answer is due, only a hang ends the wait. The silent case has to sit out its
        // whole time, so it gets just half a second.
        const Received reply = client.receive(c.r ? test::hangDeadlineMs() : 500);
        if (!c.r) {
            EXPECT_EQ(reply.type, CommandTypes::COMM_NULL) << c.what;
            continue;
        }
        ASSERT_EQ(reply.type, CommandTypes::COMM_FTP_START) << c.what;
        EXPECT_EQ(reply.body["r"], *c.r) << c.what;
        EXPECT_EQ(reply.body["key"], kTransferKey) << c.what;
        EXPECT_EQ(reply.body["path"], c.path) << c.what;
        EXPECT_EQ(reply.body["rw"], c.rw) << c.what;
        // A tag other than 0 is handed out exactly when the start is accepted.
        EXPECT_EQ(reply.body["tag"] != 0, *c.r == 0) << c.what;
        if (*c.r != 0) continue;
        EXPECT_EQ(reply.body["buff"], 2) << c.what;
        // A write gets back the size it announced, 10. A read gets the stored file's size, 3,
        // although the request said 10 there too.
        EXPECT_EQ(reply.body["size"], c.rw == 1 ? 10 : 3) << c.what;
    }
}

TEST(BoardSimFiles, ReadFaultsShapeTheWindows) {
    struct Case {
        const char* what;
        FileFaults faults;
        // From two acknowledgements of offset 0.
        std::vector<std::string> received;
    };
    // Two acknowledgements of offset 0 ask twice for the window of chunks 0 and 1024. A fault that
    // strikes once changes only the first round, while reversed windows show in both. The failure
    // replaces the second window.
    const Case cases[] = {
        {"a chunk dropped once",
         faults([](FileFaults& f) { f.dropChunkAt = 1024; }),
         {"chunk 0", "chunk 0", "chunk 1024"}},
        {"a chunk corrupted once",
         faults([](FileFaults& f) { f.corruptChunkAt = 0; }),
         {"chunk 0 corrupt", "chunk 1024", "chunk 0", "chunk 1024"}},
        {"windows reversed",
         faults([](FileFaults& f) { f.reverseReadWindows = true; }),
         {"chunk 1024", "chunk 0", "chunk 1024", "chunk 0"}},
        {"a failure after the first window",
         faults([](FileFaults& f) { f.failAfterFirstWindow = true; }),
         {"chunk 0", "chunk 1024", "COMM_FTP_FAILED r 3"}},
        {"silence after the start", faults([](FileFaults& f) { f.silentAfterStart = true; }), {}},
    };
    for (const Case& c : cases) {
        BoardSimulator board(fileBoard());
        ASSERT_TRUE(board.start());
        ASSERT_TRUE(board.fileStore().put("/0:/scene.json", someBytes(3000)));
        board.setFileFaults(c.faults);
        FileClient client(board, false);
        client.send(CommandTypes::COMM_FTP_START, startRequest(0, "/0:/scene.json", 0));
        const Json start = client.receive().body;
        ASSERT_EQ(start["r"], 0) << c.what;
        std::vector<std::string> received;
        for (int ack = 0; ack < 2; ++ack) {
            client.sendFrame(FtpFrame::acknowledgement(start["tag"], kTransferKey, 0));
            // Collects until 400 ms pass in silence, because the number of frames depends on the
            // fault. The quiet gap also keeps the two rounds from mixing.
            for (Received r = client.receive(400); r.type != CommandTypes::COMM_NULL;
                 r = client.receive(400))
                received.push_back(describe(r));
        }
        EXPECT_EQ(received, c.received) << c.what;
    }
}

TEST(BoardSimFiles, ListsAFolderInParts) {
    BoardSimConfig c = fileBoard();
    // The folder holds two subfolders and three files, so parts of two entries arrive as 2, 2 and
    // 1.
    c.files.listingPartSize = 2;
    BoardSimulator board(c);
    ASSERT_TRUE(board.start());
    for (const char* name : {"/1:/L/a.mp3", "/1:/L/b.wav", "/1:/L/c.mp3", "/1:/One/x.mp3"})
        ASSERT_TRUE(board.fileStore().put(name, "x"));
    ASSERT_TRUE(board.fileStore().makeFolder("/1:/L/D/"));
    ASSERT_TRUE(board.fileStore().makeFolder("/1:/L/E/"));
    FileClient client(board, false);
    const auto scan = [&](const std::string& path) {
        client.send(CommandTypes::COMM_FTP_SCAN_PATH,
                    Json{{"path", path}, {"r", -1}, {"tick", 0}, {"user", kClientId}});
    };

    scan("/1:/L");
    std::vector<std::string> flags;
    Json entries = Json::array();
    for (int part = 0; part < 3; ++part) {
        const Json reply = client.receive().body;
        EXPECT_EQ(reply["path"], "/1:/L");
        EXPECT_EQ(reply["r"], 0);
        // Joins both flags into one text: "00" opens the list, "10" continues it and "11" ends it.
        // A missing "done" would show as "null" and fail the comparison.
        flags.push_back(reply["append"].dump() + reply.value("done", Json()).dump());
        for (const Json& entry : reply["list"])
            entries.push_back(entry);
    }
    EXPECT_EQ(flags, (std::vector<std::string>{"00", "10", "11"}));
    // Folders come before files, and the index runs on across the parts instead of starting again
    // in each.
    EXPECT_EQ(entries, parseJson(R"([{"name":"D","folder":true,"index":0},
                                     {"name":"E","folder":true,"index":1},
                                     {"name":"a.mp3","folder":false,"index":2},
                                     {"name":"b.wav","folder":false,"index":3},
                                     {"name":"c.mp3","folder":false,"index":4}])"));

    scan("/1:/One/");
    const Json single = client.receive().body;
    EXPECT_EQ(single["append"], 0);
    // A listing that fits in one part has no "done" at all, so a client cannot wait for that flag
    // in every case.
    EXPECT_FALSE(single.contains("done"));
    EXPECT_EQ(single["list"], parseJson(R"([{"name":"x.mp3","folder":false,"index":0}])"));
}

TEST(BoardSimFiles, ExplorerMessagesChangeTheStore) {
    BoardSimulator board(fileBoard());
    ASSERT_TRUE(board.start());
    for (const char* name : {"/1:/Music/a.mp3", "/1:/Music/b.mp3", "/1:/Old/x.mp3"})
        ASSERT_TRUE(board.fileStore().put(name, "x"));
    FileClient client(board, false);
    QSignalSpy stored(&board.fileTransfers(), &SimulatedFileTransfers::fileStored);
    struct Step {
        CommandTypes type;
        const char* body;
        int r;
        const char* present;
        const char* gone;
    };
    // The steps build on one another: the second repeats the first to be refused, and the deletion
    // of b.mp3 relies on the rename before it having produced c.mp3. Deleting a whole drive is
    // refused with 1 and leaves its folders in place.
    const Step steps[] = {
        {CommandTypes::COMM_FTP_NEW_FOLDER, R"({"path":"/1:/Music/New/"})", 0, "/1:/Music/New", ""},
        {CommandTypes::COMM_FTP_NEW_FOLDER, R"({"path":"/1:/Music/New/"})", 1, "/1:/Music/New", ""},
        {CommandTypes::COMM_FTP_RENAME,
         R"({"path":"/1:/Music/","old_name":"/1:/Music/a.mp3","new_name":"/1:/Music/c.mp3"})", 0,
         "/1:/Music/c.mp3", "/1:/Music/a.mp3"},
        {CommandTypes::COMM_FTP_DELETE_FILES, R"({"path":"/1:/Music/","files":["b.mp3"]})", 0,
         "/1:/Music/c.mp3", "/1:/Music/b.mp3"},
        {CommandTypes::COMM_FTP_DELETE_FOLDER, R"({"path":"/1:/Old","dir":"/1:/Old"})", 0,
         "/1:", "/1:/Old/x.mp3"},
        {CommandTypes::COMM_FTP_DELETE_FOLDER, R"({"path":"/1:","dir":"/1:"})", 1, "/1:/Music", ""},
    };
    for (const Step& step : steps) {
        Json request = parseJson(step.body);
        client.send(step.type, request);
        Received reply = client.receive();
        EXPECT_EQ(reply.type, step.type) << step.body;
        // The reply has to be the request itself with the result added. Only "tick", which the
        // request did not have, is taken out before comparing.
        request["r"] = step.r;
        reply.body.erase("tick");
        EXPECT_EQ(reply.body, request) << step.body;
        EXPECT_TRUE(board.fileStore().exists(step.present)) << step.body;
        EXPECT_FALSE(board.fileStore().exists(step.gone)) << step.body;
    }

    // The explorer's uploads name the files to move or delete; they are not stored.
    const auto upload = [&](const std::string& path, const char* body) {
        // These paths name no drive. The JSON goes up as a file's content with a zero byte at its
        // end, and the result comes back in the message that ends the write.
        return write(client, path, QByteArray(body) + '\0').done.body["r"];
    };
    EXPECT_EQ(upload("/moveFiles",
                     R"({"dest":"/1:/Music/New/","src":"/1:/Music/","path":"","files":["c.mp3"]})"),
              0);
    EXPECT_TRUE(board.fileStore().exists("/1:/Music/New/c.mp3"));
    EXPECT_EQ(upload("/deleteFiles", R"({"path":"/1:/Music/New/","files":["c.mp3"]})"), 0);
    // The same request again fails with 1, since the file went with the first one.
    EXPECT_EQ(upload("/deleteFiles", R"({"path":"/1:/Music/New/","files":["c.mp3"]})"), 1);
    EXPECT_FALSE(board.fileStore().exists("/1:/Music/New/c.mp3"));
    // Both deletes and the move went through the write path, yet none of them may be announced as
    // a stored file.
    EXPECT_EQ(stored.count(), 0);
}
