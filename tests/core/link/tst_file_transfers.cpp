/*
 * Exercises file uploads and downloads between the application and a board on a clock the tests
 * move by hand, then checks over a loopback socket which wire form a file frame takes. The fixture
 * starts a transfer through FTP, plays the board's start reply through the message router and
 * feeds later board frames in the same way. Start and cancel commands are read from sent(), while
 * chunks, acknowledgements and the done command are kept by the recording transport. Heard
 * collects what the callbacks report. Paced chunks, repeated requests and timeouts move on only
 * when a test advances the clock.
 */
#include "core/link/BoardMessage.h"
#include "core/link/BoardMessageRouter.h"
#include "core/link/BoardSession.h"
#include "core/link/Communication.h"
#include "core/link/FTP.h"
#include "core/link/FtpChannel.h"
#include "core/link/FtpTransfers.h"
#include "core/link/LocalUDP.h"
#include "core/model/board/KnxDevice.h"
#include "core/protocol/Command.h"
#include "core/protocol/wire/Cipher.h"
#include "core/protocol/wire/DatagramForm.h"
#include "core/protocol/wire/FtpFrame.h"
#include "core/protocol/wire/LittleEndian.h"
#include "core/protocol/wire/NewEncryptionPacket.h"
#include "core/protocol/wire/STM32CRC.h"
#include "core/support/JsonCodec.h"
#include "testkit/TransportFixtures.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace halvoro;

namespace {

// Keeps what the file path hands it instead of sending it.
class FileTransfersRecordingTransport : public Communication {
public:
    // Parses the JSON text as this client would send it, so tests can look at the finished body.
    // Both lists grow together, so one index names a command and its type.
    void send(const Command& command, KnxDevice&) override {
        commands.push_back(parseJson(command.jsonTextSentBy(test::kClientId)));
        commandTypes.push_back(command.commandType());
    }
    void sendDirectly(const QByteArray& bytes, KnxDevice&) override { frames.push_back(bytes); }
    FtpChannel* fileChannel() override { return channel; }

    // The file path of the transfers the board answered on this transport.
    FtpChannel* channel = nullptr;
    // Raw file frames in the order they left: write chunks and read acknowledgements share this
    // list, so tests tell them apart by size and by byte 3.
    std::vector<QByteArray> frames;
    std::vector<Json> commands;
    std::vector<CommandTypes> commandTypes;
};

// What a caller of a transfer heard.
struct Heard {
    // Every call is kept rather than the last one, so comparing the whole list also catches a
    // caller that is told twice.
    std::vector<std::int64_t> results;
    std::vector<QByteArray> data;
    std::vector<std::int64_t> progress;
};

// Builds on an acknowledgement header and overwrites byte 3 with the direction: 1 for a board
// asking for more of a write, 0 for a board delivering a piece of a read. The payload follows the
// header unchanged and without a checksum.
QByteArray boardFrame(std::uint8_t direction, std::uint32_t tag, std::uint32_t key,
                      std::uint32_t offset, const QByteArray& payload = {}) {
    QByteArray frame = FtpFrame::acknowledgement(tag, key, offset);
    frame[3] = char(direction);
    return frame + payload;
}

// Appends the CRC of the chunk as four little-endian bytes, so 1024 bytes become 1028. Other reads
// here pass chunks without those bytes, and they are accepted as they are.
QByteArray withChecksum(const QByteArray& chunk) {
    STM32CRC checksum;
    checksum.update(chunk);
    QByteArray bytes = chunk;
    appendUint32Le(bytes, checksum.crc);
    return bytes;
}

class FileTransfers : public ::testing::Test {
protected:
    // The transport can learn of the channel only here, because the channel itself is built from a
    // reference to the transport.
    FileTransfers() { transport.channel = &channel; }

    FtpTransfers& transfers() { return account.transfers(); }
    KnxDevice& board() { return account.board5(); }
    test::SentCommands& sent() { return account.app.sent; }
    void advance(std::int64_t ms) { account.app.clock.advance(ms); }

    // A write of `data` whose board opens it with this window and tag.
    std::int64_t startWrite(const QByteArray& data, std::int64_t window, std::int64_t tag,
                            bool crc = true) {
        FTP ftp(transfers(), board());
        ftp.send(
            true, "/0:/file", data, [this](std::int64_t r) { heard.results.push_back(r); },
            [this](std::int64_t p) { heard.progress.push_back(p); }, crc, false);
        // The key is chosen by send(), so the reply can be built only afterwards. The size counts
        // a closing zero byte: "abc" is announced as 4. The FTP object ends with this function,
        // yet the transfer goes on in FtpTransfers.
        reply(ftp.key, 1, window, tag, std::int64_t(data.size()) + 1, crc);
        return ftp.key;
    }
    std::int64_t startRead(std::int64_t size, std::int64_t window, std::int64_t tag,
                           bool raw = true) {
        FTP ftp(transfers(), board());
        ftp.receive(
            "/0:/file", [this](const QByteArray& data) { heard.data.push_back(data); },
            [this](std::int64_t r) { heard.results.push_back(r); }, raw);
        // Unlike a write, the size is passed on as given, with no extra zero byte. A successful
        // reply makes the client ask for offset 0 at once.
        reply(ftp.key, 0, window, tag, size);
        return ftp.key;
    }
    // Plays the board's answer to a start command. An r of 0 opens the transfer, while another
    // value refuses it and reaches the caller as the result. Mind the argument order: key, rw,
    // window, tag, size are all plain integers, so a swap would compile.
    void reply(std::int64_t key, std::int64_t rw, std::int64_t window, std::int64_t tag,
               std::int64_t size, bool crc = true, std::int64_t r = 0) {
        fromBoard(test::legacyFrame(CommandTypes::COMM_FTP_START, Json{{"buff", window},
                                                                       {"size", size},
                                                                       {"tag", tag},
                                                                       {"rw", rw},
                                                                       {"key", key},
                                                                       {"replace", true},
                                                                       {"path", "/0:/file"},
                                                                       {"crc", crc},
                                                                       {"r", r}}
                                                                      .dump()));
    }
    // Hands a frame of the board to the application's message router, as the transport does.
    void fromBoard(const QByteArray& frame) {
        // Naming the recording transport as the sender matters: the transfer takes its file path
        // from the transport that brought the answer.
        account.app.app.boardMessages().route(BoardMessage(frame, {}, &transport, &board()));
    }
    // The offsets of the acknowledgements sent so far.
    std::vector<std::uint32_t> acknowledgements() const {
        // An acknowledgement is a bare header with 0 in byte 3. The size test comes first, so byte
        // 3 is read and the frame parsed only when a full header is there.
        std::vector<std::uint32_t> offsets;
        for (const QByteArray& frame : transport.frames)
            if (frame.size() == FtpFrame::kHeaderSize && frame[3] == 0)
                offsets.push_back(FtpFrame::parse(frame)->offset);
        return offsets;
    }
    // Sends the pending window out, one frame per millisecond.
    void drainWindow() { advance(50); }

    // Members are built in the order they are declared, and the channel needs both the transport
    // and the account's link, so it has to stay below them.
    test::BoardAccount account;
    FileTransfersRecordingTransport transport;
    FtpChannel channel{transport, account.link()};
    Heard heard;
};

TEST_F(FileTransfers, AbcIsOneGoldenChunk) {
    startWrite("abc", 16, 5);
    drainWindow();
    ASSERT_EQ(transport.frames.size(), 1u);
    // Read in groups of four: the opening bytes with direction 01, tag 5, length 4, offset 0, then
    // "abc" with its zero byte, and last the checksum. Numbers are little-endian, so tag 5 is 05
    // 00 00 00.
    EXPECT_EQ(transport.frames[0].toHex(' '),
              "00 03 02 01 05 00 00 00 04 00 00 00 00 00 00 00 61 62 63 00 97 86 20 e1");
    const auto start = sent().of(CommandTypes::COMM_FTP_START);
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].json["size"], 4) << "the data and its zero byte";
    EXPECT_EQ(start[0].json["rw"], 1);
}

TEST_F(FileTransfers, WritesWindowByWindowAtTheBoardsRequest) {
    // 2048 bytes plus the zero byte make 2049, which takes three chunks: 1024, 1024 and a last one
    // holding a single byte. The window of 2 lets only the first two go before the board asks
    // again.
    const std::int64_t key = startWrite(QByteArray(2048, 'x'), 2, 9);
    EXPECT_EQ(transport.frames.size(), 1u) << "the second chunk waits a millisecond";
    drainWindow();
    ASSERT_EQ(transport.frames.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const auto header = FtpFrame::parse(transport.frames[i]);
        EXPECT_EQ(header->offset, std::uint32_t(i * 1024));
        EXPECT_EQ(header->key, 1024u) << "a client chunk carries its length there";
        // A header of 16 bytes, 1024 of data and 4 of checksum give 1044.
        EXPECT_EQ(transport.frames[i].size(), 16 + 1024 + 4);
    }
    // The board's offset says what it wants next, and so also what it already has: 1024 of 2049
    // bytes, reported as 50 percent.
    fromBoard(boardFrame(1, 9, std::uint32_t(key), 1024));
    EXPECT_EQ(heard.progress, (std::vector<std::int64_t>{50}));
    // The request for 1024 opens a window that also reaches the last chunk. It has to run out
    // before the list is cleared, or its second frame would be counted with the next request.
    drainWindow();
    transport.frames.clear();
    fromBoard(boardFrame(1, 9, std::uint32_t(key), 2048));
    drainWindow();
    ASSERT_EQ(transport.frames.size(), 1u);
    // One byte is left at offset 2048, and it is padded with zeros to a multiple of four. The
    // length field therefore says 4, and the frame has 16 + 4 + 4 = 24 bytes.
    EXPECT_EQ(FtpFrame::parse(transport.frames[0])->key, 4u);
    EXPECT_EQ(transport.frames[0].size(), 24);
    EXPECT_EQ(transport.frames[0].mid(16, 4).toHex(), "00000000");

    transport.frames.clear();
    // 2049 equals the announced size, so this request lies exactly on the end.
    fromBoard(boardFrame(1, 9, std::uint32_t(key), 2049));
    drainWindow();
    EXPECT_TRUE(transport.frames.empty()) << "nothing lies at or past the end";

    // Sending the last chunk does not end a write. The result, the final 100 percent and the
    // removal from the list come with the board's done reply.
    transfers().onBoardReply(board(), CommandTypes::COMM_FTP_DONE,
                             Json{{"tag", 9}, {"key", key}, {"r", 0}});
    EXPECT_EQ(heard.results, (std::vector<std::int64_t>{0}));
    EXPECT_EQ(heard.progress.back(), 100);
    EXPECT_TRUE(transfers().list().empty());
}

// A board that asks again before its window arrived waits only for the newest window.
TEST_F(FileTransfers, ATransferHasOneWindowInFlight) {
    constexpr std::int64_t kWindow = 64;
    // 200 KiB is enough for the highest window below, which starts at chunk 120 and ends at chunk
    // 183, so no window is cut short by the end of the file.
    const std::int64_t key = startWrite(QByteArray(200 * 1024, 'x'), kWindow, 9);
    // The clock stands still in this loop, so each request replaces the window before it while
    // that one still has 63 chunks waiting.
    for (std::uint32_t chunk = 1; chunk <= 50; ++chunk)
        fromBoard(boardFrame(1, 9, std::uint32_t(key), chunk * 1024));
    advance(500);
    // The first chunk of every window goes at once; only the last window goes on.
    EXPECT_EQ(transport.frames.size(), std::size_t(50 + kWindow));
    EXPECT_EQ(FtpFrame::parse(transport.frames.back())->offset, (50 + kWindow - 1) * 1024u);
    transport.frames.clear();
    fromBoard(boardFrame(1, 9, std::uint32_t(key), 120 * 1024));
    // 500 ms is far more than the 63 a window needs at one frame per millisecond, so leftovers of
    // replaced windows would have time to show up in the count.
    advance(500);
    EXPECT_EQ(transport.frames.size(), std::size_t(kWindow)) << "a finished window stops nothing";
}

TEST_F(FileTransfers, RawReadOf3000BytesArrivesWhole) {
    QByteArray file(3000, '\0');
    for (int i = 0; i < file.size(); ++i)
        file[i] = char(i * 7);
    const std::int64_t key = startRead(3000, 2, 7);
    // The start reply alone triggers this first request; the board sends nothing until it is
    // asked.
    ASSERT_EQ(acknowledgements(), (std::vector<std::uint32_t>{0}));
    EXPECT_EQ(FtpFrame::parse(transport.frames[0])->tag, 7u);
    EXPECT_EQ(FtpFrame::parse(transport.frames[0])->key, std::uint32_t(key));

    fromBoard(boardFrame(0, 7, std::uint32_t(key), 0, file.mid(0, 1024)));
    fromBoard(boardFrame(0, 7, std::uint32_t(key), 1024, file.mid(1024, 1024)));
    // With a window of 2, the client asks again only after the second chunk, and for the offset
    // that follows it.
    EXPECT_EQ(acknowledgements(), (std::vector<std::uint32_t>{0, 2048}));
    // 3000 - 2048 leaves 952 bytes, and 72 more fill the chunk to 1024. The announced size decides
    // where the file ends, so the filler must not reach the caller.
    fromBoard(boardFrame(0, 7, std::uint32_t(key), 2048, file.mid(2048) + QByteArray(72, 'z')));

    ASSERT_EQ(heard.data.size(), 1u);
    EXPECT_EQ(heard.data[0], file);
    ASSERT_EQ(transport.commandTypes, (std::vector<CommandTypes>{CommandTypes::COMM_FTP_DONE}));
    // The done command names the transfer by its tag; its key goes out as 0, not as the key of
    // this read.
    EXPECT_EQ(transport.commands[0].dump(), R"({"tag":7,"key":0,"r":0,"tick":0,"user":1234})");
    EXPECT_TRUE(transfers().list().empty());
    // 30 seconds covers both the one-second repeat of a request and the 20-second limit on
    // silence.
    advance(30'000);
    EXPECT_EQ(acknowledgements().size(), 2u) << "the timers ended with the read";
}

TEST_F(FileTransfers, ATextReadEndsAtItsFirstZeroByte) {
    // The lengths are given explicitly because a QByteArray made from a plain literal stops at the
    // first zero byte. The text has 7 characters, so with three zeros it is 10 bytes, and only a
    // raw read keeps them all.
    const struct {
        QByteArray buffer;
        bool raw;
        QByteArray expected;
    } cases[] = {
        {QByteArray("{\"a\":1}\0\0\0", 10), false, "{\"a\":1}"},
        {"no zero", false, "no zero"},
        {QByteArray("{\"a\":1}\0\0\0", 10), true, QByteArray("{\"a\":1}\0\0\0", 10)},
    };
    for (const auto& c : cases) {
        // Results of the previous case have to go, since each pass expects exactly one delivery.
        heard = {};
        const std::int64_t key = startRead(c.buffer.size(), 16, 3, c.raw);
        fromBoard(boardFrame(0, 3, std::uint32_t(key), 0, c.buffer));
        ASSERT_EQ(heard.data.size(), 1u);
        EXPECT_EQ(heard.data[0], c.expected);
    }
}

TEST_F(FileTransfers, AChunkOutOfOrderIsAskedForAgain) {
    const std::int64_t key = startRead(3000, 2, 7);
    // The read waits for offset 0, so the chunk for 1024 is dropped without an answer. Only the
    // timer asks again, once a second, and still for offset 0.
    fromBoard(boardFrame(0, 7, std::uint32_t(key), 1024, QByteArray(1024, 'b')));
    EXPECT_EQ(acknowledgements(), (std::vector<std::uint32_t>{0}));
    advance(1000);
    EXPECT_EQ(acknowledgements(), (std::vector<std::uint32_t>{0, 0}));
    advance(1000);
    EXPECT_EQ(acknowledgements(), (std::vector<std::uint32_t>{0, 0, 0}));
}

TEST_F(FileTransfers, ADamagedChunkIsAskedForAgainThenFailsTheRead) {
    const std::int64_t key = startRead(4096, 4, 7);
    const QByteArray chunk(1024, 'c');
    QByteArray damaged = withChecksum(chunk);
    // Changed after the checksum was added, so the data no longer matches it. The length stays at
    // 1028 bytes.
    damaged[100] = 'X';
    fromBoard(boardFrame(0, 7, std::uint32_t(key), 0, damaged));
    EXPECT_EQ(acknowledgements(), (std::vector<std::uint32_t>{0, 0})) << "asked again at once";
    // A good chunk at offset 0 moves the read on to 1024, where the same damaged bytes then arrive
    // three times.
    fromBoard(boardFrame(0, 7, std::uint32_t(key), 0, withChecksum(chunk)));
    fromBoard(boardFrame(0, 7, std::uint32_t(key), 1024, damaged));
    fromBoard(boardFrame(0, 7, std::uint32_t(key), 1024, damaged));
    EXPECT_TRUE(heard.results.empty());
    // This is the fourth damaged chunk of the read but the third in a row for offset 1024. Two in
    // a row are still forgiven.
    fromBoard(boardFrame(0, 7, std::uint32_t(key), 1024, damaged));
    EXPECT_EQ(heard.results, (std::vector<std::int64_t>{FtpResult::corrupted}));
    // The client gives up on its own here, so the board has to be told to stop.
    EXPECT_EQ(sent().count(CommandTypes::COMM_FTP_CANCEL), 1u);
    EXPECT_TRUE(transfers().list().empty());
}

TEST_F(FileTransfers, ALegacyEncipheredChunkIsRead) {
    const std::int64_t key = startRead(5, 16, 2);
    const QByteArray plain = boardFrame(0, 2, std::uint32_t(key), 0, "hello");
    // The key comes from the board together with the application's key suffix. The reader has to
    // arrive at the same key, or the chunk would not turn back into "hello".
    fromBoard(FtpFrame::encipherLegacy(
        plain, Cipher(board().generateEncryptionKey(account.app.keySuffix()))));
    ASSERT_EQ(heard.data.size(), 1u);
    EXPECT_EQ(heard.data[0], "hello");
}

TEST_F(FileTransfers, EveryEndOtherThanSuccessReachesTheCallerAtOnce) {
    // Counts cancels over the whole test, not for one block, so the order of the blocks matters to
    // the number checked below.
    const auto cancels = [this] { return sent().count(CommandTypes::COMM_FTP_CANCEL); };
    {
        SCOPED_TRACE("refused");
        FTP ftp(transfers(), board());
        ftp.send(true, "/0:/a", "x", [this](std::int64_t r) { heard.results.push_back(r); });
        // The last argument is the board's refusal code 2, handed to the caller unchanged. Size 2
        // is "x" with its zero byte.
        reply(ftp.key, 1, 16, 0, 2, true, 2);
        EXPECT_EQ(heard.results, (std::vector<std::int64_t>{2}));
        EXPECT_TRUE(transport.frames.empty());
    }
    {
        SCOPED_TRACE("failed midway");
        heard = {};
        const std::int64_t key = startRead(5000, 2, 4);
        transfers().onBoardReply(board(), CommandTypes::COMM_FTP_FAILED,
                                 Json{{"tag", 4}, {"key", key}, {"r", 3}});
        EXPECT_EQ(heard.results, (std::vector<std::int64_t>{3}));
        // A total of one shows two things: the failure midway sent a cancel, and the refusal
        // before it sent none.
        EXPECT_EQ(cancels(), 1u);
    }
    {
        SCOPED_TRACE("already on the board");
        heard = {};
        const std::int64_t key = startWrite("x", 16, 4);
        transfers().onBoardReply(board(), CommandTypes::COMM_FTP_ALREADY_EXIST,
                                 Json{{"tag", 4}, {"key", key}, {"r", 1}});
        EXPECT_EQ(heard.results, (std::vector<std::int64_t>{1}));
    }
    {
        SCOPED_TRACE("a size no board file has");
        heard = {};
        // The cast is needed because shifting a 32-bit int by 40 is undefined. The size is
        // 1,099,511,627,776 bytes, and the start reply alone is enough to end the read.
        startRead(std::int64_t(1) << 40, 16, 4);
        EXPECT_EQ(heard.results, (std::vector<std::int64_t>{FtpResult::tooLarge}));
    }
    EXPECT_TRUE(transfers().list().empty());
}

TEST_F(FileTransfers, TheWatchdogCancelsASilentTransferAndTellsTheCaller) {
    FTP ftp(transfers(), board());
    ftp.send(true, "/0:/a", "x", [this](std::int64_t r) { heard.results.push_back(r); });
    // One second short of the limit. No start reply is played here, so the transfer hears nothing
    // from the board at all.
    advance(19'000);
    EXPECT_TRUE(heard.results.empty());
    EXPECT_EQ(transfers().list().size(), 1u);
    advance(1'000);
    EXPECT_EQ(heard.results, (std::vector<std::int64_t>{FtpResult::timedOut}));
    const auto cancel = sent().of(CommandTypes::COMM_FTP_CANCEL);
    ASSERT_EQ(cancel.size(), 1u);
    // A tag is given by the board's start reply. None came, so the cancel carries 0 and only the
    // key identifies the transfer.
    EXPECT_EQ(cancel[0].json["tag"], 0);
    EXPECT_EQ(cancel[0].json["key"], ftp.key);
    EXPECT_TRUE(transfers().list().empty());
}

TEST_F(FileTransfers, SignsOfLifeKeepATransferRunning) {
    const std::int64_t key = startWrite(QByteArray(10 * 1024, 'w'), 1, 1);
    for (int second = 0; second < 30; ++second) {
        advance(1000);
        // The same offset is asked for every time, so the write makes no progress. Hearing from
        // the board is what restarts the 20-second limit, and 30 seconds pass here without a
        // timeout.
        fromBoard(boardFrame(1, 1, std::uint32_t(key), 1024));
    }
    EXPECT_TRUE(heard.results.empty());
    EXPECT_EQ(transfers().list().size(), 1u);
}

TEST_F(FileTransfers, ASecondTransferOfOnePathIsRefusedToItsCaller) {
    FTP first(transfers(), board());
    first.send(true, "/0:/same", "1", [this](std::int64_t r) { heard.results.push_back(r); });
    FTP second(transfers(), board());
    second.send(true, "/0:/same", "2", [this](std::int64_t r) { heard.results.push_back(r); });
    // The direction makes no difference: a read of a path that is being written is refused like a
    // second write.
    FTP reading(transfers(), board());
    reading.receive("/0:/same", {}, [this](std::int64_t r) { heard.results.push_back(r); });
    // The same path on another board is a separate file. It starts, which makes two start commands
    // and two running transfers, while the two refusals come from the calls on the first board.
    FTP otherBoard(transfers(), account.board6());
    otherBoard.send(true, "/0:/same", "3", [this](std::int64_t r) { heard.results.push_back(r); });
    EXPECT_EQ(heard.results,
              (std::vector<std::int64_t>{FtpResult::alreadyRunning, FtpResult::alreadyRunning}));
    EXPECT_EQ(sent().count(CommandTypes::COMM_FTP_START), 2u);
    EXPECT_EQ(transfers().list().size(), 2u);
}

TEST_F(FileTransfers, APathThatLeavesItsFolderNeverStarts) {
    FTP ftp(transfers(), board());
    // The path is checked before anything is sent, so the caller hears the refusal although the
    // board never learns of the request.
    ftp.receive("/0:/../etc", {}, [this](std::int64_t r) { heard.results.push_back(r); });
    EXPECT_EQ(heard.results, (std::vector<std::int64_t>{FtpResult::unsafePath}));
    EXPECT_EQ(sent().count(CommandTypes::COMM_FTP_START), 0u);
}

TEST_F(FileTransfers, KeysAreUniqueAmongRunningTransfers) {
    std::set<std::int64_t> keys;
    for (int i = 0; i < 200; ++i) {
        FTP ftp(transfers(), board());
        // Each path differs because a repeated one would be refused as already running. No reply
        // is played, so all 200 transfers stay open and their keys have to differ at the same
        // time.
        ftp.send(true, "/0:/f" + std::to_string(i), "x", {});
        EXPECT_GE(ftp.key, FtpTransfers::kFirstKey);
        EXPECT_LE(ftp.key, FtpTransfers::kLastKey);
        keys.insert(ftp.key);
    }
    EXPECT_EQ(keys.size(), 200u);
}

TEST_F(FileTransfers, OnlyTheTransfersKeyAndBoardEndIt) {
    const std::int64_t key = startWrite("x", 16, 4);
    // A key such as 1234 times ten gives 12340, whose digits begin with the real key. It must not
    // match, which would happen if the key were searched for as text.
    const struct {
        const char* why;
        bool fromOtherBoard;
        Json body;
    } cases[] = {
        {"a key that starts with ours", false, Json{{"tag", 4}, {"key", key * 10}, {"r", 0}}},
        {"our key from another board", true, Json{{"tag", 4}, {"key", key}, {"r", 0}}},
    };
    for (const auto& c : cases) {
        transfers().onBoardReply(c.fromOtherBoard ? account.board6() : board(),
                                 CommandTypes::COMM_FTP_DONE, c.body);
        EXPECT_TRUE(heard.results.empty()) << c.why;
    }
    // The transfer is still open after both false replies. This body has uneven spaces on purpose,
    // and the right key and board now end it.
    transfers().onBoardReply(
        board(), CommandTypes::COMM_FTP_DONE,
        parseJson(R"({"tag":4, "key": )" + std::to_string(key) + R"(, "r": 0})"));
    EXPECT_EQ(heard.results, (std::vector<std::int64_t>{0})) << "spacing does not matter";
}

TEST_F(FileTransfers, TransfersDroppedAtSynchronisationFallSilent) {
    startRead(5000, 2, 4);
    FTP song(transfers(), board());
    // Put on the list directly, with a key chosen by hand, so that one transfer marked as music
    // stands beside the ordinary read.
    transfers().add({.rw = 1,
                     .key = 4444,
                     .boardUid = board().uid,
                     .path = "",
                     .data = "song",
                     .crc = false,
                     .encrypted = false,
                     .isRaw = false,
                     .isMusic = true,
                     .callbacks = {}});
    transfers().removeAllButMusic();
    ASSERT_EQ(transfers().list().size(), 1u);
    EXPECT_TRUE(transfers().list()[0]->isMusic);
    const std::size_t framesBefore = transport.frames.size();
    // Three times the 20-second limit on silence. The removed read must leave no timer behind, or
    // it would ask for its chunk again or send a cancel for a transfer that is gone.
    advance(60'000);
    EXPECT_EQ(transport.frames.size(), framesBefore) << "no acknowledgement after removal";
    EXPECT_EQ(sent().count(CommandTypes::COMM_FTP_CANCEL), 0u) << "no late cancel";
    // Removal does not count as an end, so the caller of the dropped read gets no result.
    EXPECT_TRUE(heard.results.empty());
    EXPECT_EQ(transfers().list().size(), 1u) << "a song is never timed out";
}

TEST_F(FileTransfers, ABoardReachedOverTheInternetIsAskedToDropItsDatabaseUpload) {
    FTP database(transfers(), board());
    database.send(true, "/0:/db.json", "{}", {});
    FTP scene(transfers(), board());
    scene.send(true, "/0:/Scenes/1", "{}", {});
    // The other board has no database upload, so nothing may be sent, even though one is running
    // on the first board.
    transfers().cancelDatabaseTransfer(account.board6());
    EXPECT_EQ(sent().count(CommandTypes::COMM_FTP_CANCEL), 0u) << "another board's upload";
    // Of the two uploads on this board only the one for db.json is picked; the scene is left
    // alone.
    transfers().cancelDatabaseTransfer(board());
    const auto cancels = sent().of(CommandTypes::COMM_FTP_CANCEL);
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(cancels[0].json["key"], database.key);
    EXPECT_EQ(transfers().list().size(), 2u) << "it ends when the board answers or falls silent";
}

// The forms a file frame takes on the LAN, as a board receives them.
TEST(FileFrameForms, EachBoardGetsTheFormItTakes) {
    test::BoardAccount account;
    test::RecordingRouter rec(account);
    // Plays the board on a real socket. It has to exist before the sender, whose configuration
    // takes its port.
    test::LoopbackPeer boardSocket;
    LocalUDP udp(test::loopbackConfig(boardSocket.port()), account.link(), rec.router());
    udp.startListening();
    KnxDevice& board = account.board5();
    BoardSession& session = account.session5();
    session.setBoardAddress(QHostAddress(QHostAddress::LocalHost));
    const QByteArray chunk = FtpFrame::writeChunk(5, 0, "abc", true);
    const Cipher legacy(board.generateEncryptionKey(account.app.keySuffix()));
    enum class Form { Plain, LegacyEnciphered, Packet };
    const struct {
        const char* why;
        ConnectionMode mode;
        bool keys;
        // Tells a data chunk from an acknowledgement when the board has no keys. It has no say
        // when session keys exist on the LAN, or when the board is reached over the internet.
        bool legacyAllowed;
        Form form;
    } cases[] = {
        {"a board with keys on the LAN", ConnectionMode::Local, true, true, Form::Packet},
        {"a data chunk to a board without keys", ConnectionMode::Local, false, true,
         Form::LegacyEnciphered},
        {"an acknowledgement to a board without keys", ConnectionMode::Local, false, false,
         Form::Plain},
        {"a board reached over the internet", ConnectionMode::Internet, true, true, Form::Plain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        session.setLocalUp(c.mode == ConnectionMode::Local);
        session.setBrokerUp(c.mode == ConnectionMode::Internet);
        ASSERT_EQ(session.connectionMode(), c.mode);
        // The session is shared by all cases, so keys from an earlier case would make the next
        // board look as if it had some and turn its frame into a packet.
        session.packetKeys().sessionKey.clear();
        session.packetKeys().commonKey.clear();
        if (c.keys) test::establishSession(session, 0xC0FFEE, 42);
        boardSocket.received.clear();
        udp.sendFileFrame(chunk, board, c.legacyAllowed);
        ASSERT_TRUE(boardSocket.waitFor(1));
        const QByteArray& got = boardSocket.received[0];
        switch (c.form) {
        case Form::Plain:
            EXPECT_EQ(got, chunk);
            break;
        case Form::LegacyEnciphered:
            // Byte 0 marks the enciphered form: it is 1 here, while the plain chunk begins with 0.
            EXPECT_EQ(got[0], 1);
            EXPECT_EQ(FtpFrame::decipherLegacy(got, legacy), chunk);
            break;
        case Form::Packet: {
            ASSERT_EQ(classifyDatagram(got), DatagramForm::EncryptedPacket);
            // Opening yields nothing if the packet does not fit the session key, so the result is
            // checked before its content is compared.
            const auto opened = NewEncryptionPacket::open(got, session.keys().sessionKey);
            ASSERT_TRUE(opened);
            EXPECT_EQ(*opened, chunk);
            break;
        }
        }
    }
}

} // namespace
