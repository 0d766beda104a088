// The voice announcement against the simulated board on loopback: its commands, and the stream
// of samples on the board's stream port.
#include "core/link/BoardSession.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/services/music/microphone/MicrophoneStreamingController.h"
#include "core/services/music/microphone/RecordingWav.h"
#include "core/services/music/microphone/WavFileCapture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeApiApp.h"
#include "testkit/LinkWorld.h"
#include "testkit/MicrophoneOnBoard.h"
#include "testkit/SourceTree.h"
#include "testkit/SpokenAudio.h"
#include "testkit/StoreTestFolder.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

constexpr std::int64_t kMicPlayerId = 4101;

// A file that cannot be opened gives a marker text instead of an empty array, so a recording that
// was never written cannot pass for an empty one when the bytes are compared.
QByteArray micFileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

// Each test runs against a started simulated board whose building has one music player. The
// controller is a local of the test body, so it is destroyed before the fixture's folder and board
// world.
class MicrophoneStreaming : public ::testing::Test, protected test::SimulatedBoardWorld {
protected:
    // A fatal failure inside start() only returns from start() itself. The wrapper passes it on,
    // so that no test body runs on a half-built world.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(start(
            test::BoardRoute::UdpWithKeys, {}, true,
            Json::array({test::LinkWorld::itemRecord(kMicPlayerId, 100, ItemTypes::musicPlayer)})));
        ASSERT_TRUE(folder.isValid());
    }

    // A controller whose stream reaches the board's stream port on loopback.
    std::unique_ptr<MicrophoneStreamingController> open(std::unique_ptr<AudioCapture> capture) {
        // The capture is handed over here, so a test that wants to drive it must take its raw
        // pointer before calling open().
        return std::make_unique<MicrophoneStreamingController>(
            world->user().buildings.at(0),
            test::microphonePartsOn(*this, std::move(capture), nullptr, folder.path()));
    }
    std::unique_ptr<MicrophoneStreamingController> openSpoken() {
        auto capture = std::make_unique<test::SpokenCapture>();
        // The pointer is taken before the move, because `capture` is null afterwards. It is
        // borrowed: use it only while the returned controller lives.
        mic = capture.get();
        return open(std::move(capture));
    }
    // This is a running total, not a count since the last call. Tests either know the exact total
    // or take a baseline first and compare with it.
    int heard(CommandTypes type) const { return simulator->received(type); }
    // Every command sent so far has reached the board: a later one on the same socket did.
    void settleCommands() {
        // The count is read before sending, so the wait ends on exactly one more command. The
        // assertion below leaves only this helper, which is why callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        const int before = heard(CommandTypes::COMM_AUDIO_SET_OPTIONS);
        world->building().getMusicPlayers().front()->sendSetOptionCommand();
        ASSERT_TRUE(test::waitUntil(
            [&] { return heard(CommandTypes::COMM_AUDIO_SET_OPTIONS) == before + 1; }));
    }
    boardsim::SimulatedMusicStream& stream() { return simulator->musicStream(); }
    // The player's `on` value is read again on each call, so a polling wait compares the stream
    // with the current value and not with one from before the play command.
    bool boardListens() {
        return stream().listening(world->building().getMusicPlayers().front()->on);
    }

    QTemporaryDir folder;
    // Not owned. It stays null in a test that opens the controller with another kind of capture
    // and does not set it.
    test::SpokenCapture* mic = nullptr;
};

// The size follows from the format: 3 s x 16000 samples x 2 bytes = 96000 bytes, and the 44 bytes
// of header make 96044.
TEST(MicrophoneRecordingWav, HeaderOfAThreeSecondRecordingByteForByte) {
    // 3 s of 16-bit mono samples at 16000 Hz.
    const QByteArray samples(96000, '\x5a');
    const QByteArray wav = recordingWav(samples);
    ASSERT_EQ(wav.size(), 96044);
    // Numbers are little-endian: 96036 is 0x00017724 and is written 24 77 01 00. It is the file
    // size less the first 8 bytes, 96044 - 8. The byte rate is 16000 x 2 = 32000.
    const QByteArray header = QByteArray::fromHex("52494646" // "RIFF"
                                                  "24770100" // 96036
                                                  "57415645" // "WAVE"
                                                  "666d7420" // "fmt "
                                                  "10000000" // 16
                                                  "0100"
                                                  "0100"     // PCM, 1 channel
                                                  "803e0000" // 16000
                                                  "007d0000" // 32000
                                                  "0200"
                                                  "1000"       // 2, 16
                                                  "64617461"   // "data"
                                                  "00770100"); // 96000
    EXPECT_EQ(wav.first(44).toHex(), header.toHex());
    // The two sizes are read again as numbers, so a wrong length fails with a readable value
    // beside the hex dump.
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 4), 96036u);
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 40), 96000u);
    EXPECT_EQ(wav.sliced(44), samples);
}

// Only the hour of midnight is renamed: 00:05:09 becomes 24_05_09 while the date stays the 7th.
// The other hours keep their 24-hour value, so 13 stays 13.
TEST(MicrophoneRecordingName, HoursRunFromOneToTwentyFour) {
    const struct {
        QTime time;
        const char* name;
    } cases[] = {
        {QTime(0, 5, 9), "2026_03_07_24_05_09"},
        {QTime(1, 0, 0), "2026_03_07_01_00_00"},
        {QTime(13, 59, 59), "2026_03_07_13_59_59"},
        {QTime(23, 0, 1), "2026_03_07_23_00_01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(recordingNameAt(QDateTime(QDate(2026, 3, 7), c.time)), c.name)
            << c.time.toString().toStdString();
    }
}

TEST(MicrophoneStreamPort, IsSharedWithABoardOfThisComputer) {
    // The application binds the stream port on every address while a board of this computer
    // (the demo's) listens on the same port at an address of its own.
    const quint16 port = test::unusedUdpPort();
    // The board takes its loopback address first and the application's wildcard socket comes
    // second on the same port, so the second bind has to succeed beside an existing one.
    boardsim::SimulatedMusicStream board(QHostAddress(QHostAddress::LocalHost), port);
    ASSERT_TRUE(board.start());
    StreamUDP stream(StreamUDP::Config{QHostAddress(QHostAddress::AnyIPv4), port, port});
    stream.asyncInit();
    const KnxDevice boardRecord(7, "B7");
    BoardSession session(boardRecord);
    // No link is opened in this test, so the session gets the board's address by hand.
    session.setBoardAddress(QHostAddress(QHostAddress::LocalHost));
    stream.send(test::spokenTone(80, 10), session);
    // The count is in samples, not bytes: the 80 samples of the tone are 160 bytes. It is reached
    // only if the datagram goes to the board's own socket and not to the wildcard one.
    ASSERT_TRUE(test::waitUntil([&] { return board.samplesHeard() == 80; }));
}

TEST_F(MicrophoneStreaming, LiveModeOnBeforeRecordingStreamsEveryChunkAndStopsOnce) {
    auto controller = openSpoken();
    ASSERT_TRUE(controller->isRecorderReady);
    controller->liveModeChange(true);
    // Waiting for this stop fixes the total at 1 before the recording starts, so the 2 expected at
    // the end can only come from one further stop.
    ASSERT_TRUE(test::waitUntil([&] { return heard(CommandTypes::COMM_AUDIO_STOP_STREAM) == 1; }))
        << "live mode without a recording tells the player to stop";
    controller->toggleRecording();
    // Nothing is said until the board listens, so that the sample count covers the first chunk
    // too.
    ASSERT_TRUE(test::waitUntil([&] { return boardListens(); }));
    EXPECT_EQ(heard(CommandTypes::COMM_AUDIO_PLAY), 1);
    EXPECT_EQ(
        stream().format(),
        (Json{{"udpPort", 50124}, {"sampleRate", 16000}, {"channels", 1}, {"bitPerSample", 16}}));
    // The chunks differ in length and content, so the file comparison below also proves their
    // order. Together they are 1600 + 800 = 2400 samples.
    const QByteArray first = test::spokenTone(1600, 900);
    const QByteArray second = test::spokenTone(800, 300);
    mic->say(first);
    mic->say(second);
    ASSERT_TRUE(test::waitUntil([&] { return stream().samplesHeard() == 2400; }));
    controller->toggleRecording();
    // Once the commands have settled, a second stop or play would already be counted, so the exact
    // totals below also rule out duplicates.
    ASSERT_NO_FATAL_FAILURE(settleCommands());
    EXPECT_EQ(heard(CommandTypes::COMM_AUDIO_STOP_STREAM), 2) << "the stop of the recording";
    EXPECT_EQ(heard(CommandTypes::COMM_AUDIO_PLAY), 1);
    // The recorded file holds the bare samples without a WAV header. The header is added only
    // where a WAV is needed, as in the SD card test.
    EXPECT_EQ(micFileBytes(controller->recordedFilePath), first + second);
    EXPECT_TRUE(controller->hasRecording);
}

TEST_F(MicrophoneStreaming, LiveModeOffStreamsNothingUntilSwitchedOnMidRecording) {
    auto controller = openSpoken();
    controller->toggleRecording();
    // Starting a recording with live mode off sends a stop instead of a play.
    ASSERT_TRUE(test::waitUntil([&] { return heard(CommandTypes::COMM_AUDIO_STOP_STREAM) == 1; }));
    const QByteArray before = test::spokenTone(1000, 500);
    mic->say(before);
    // Switching live mode on during a recording sends the play command by itself, with no second
    // toggleRecording().
    controller->liveModeChange(true);
    ASSERT_TRUE(test::waitUntil([&] { return boardListens(); })) << "the start goes at once";
    EXPECT_EQ(heard(CommandTypes::COMM_AUDIO_PLAY), 1);
    const QByteArray after = test::spokenTone(700, 200);
    mic->say(after);
    // Exactly 700 and not 1700: the 1000 samples said earlier are not sent afterwards to catch up.
    ASSERT_TRUE(test::waitUntil([&] { return stream().samplesHeard() == 700; }));
    // The earlier chunk would have reached the same port first.
    EXPECT_EQ(stream().datagramsIgnored(), 0) << "no datagram while live mode was off";
    controller->toggleRecording();
    EXPECT_EQ(micFileBytes(controller->recordedFilePath), before + after)
        << "every chunk is in the file";
}

// Closing differs from stopping: resetRecorder() ends the capture, deletes the recording and
// resets the state, but sends no stop command.
TEST_F(MicrophoneStreaming, ClosingWhileLiveStopsTheRecorderAndTellsThePlayerNothing) {
    auto controller = openSpoken();
    controller->liveModeChange(true);
    controller->toggleRecording();
    ASSERT_TRUE(test::waitUntil([&] { return boardListens(); }));
    mic->say(test::spokenTone(160, 100));
    ASSERT_TRUE(test::waitUntil([&] { return stream().samplesHeard() == 160; }));
    // The path is copied before the reset, so the check on the deleted file does not depend on
    // what the reset leaves in the field.
    const QString file = controller->recordedFilePath;
    ASSERT_TRUE(QFile::exists(file));
    // Commands still on their way must arrive before the baseline is taken, or a late stop from
    // switching live mode on would look like one sent by the reset.
    ASSERT_NO_FATAL_FAILURE(settleCommands());
    const int stops = heard(CommandTypes::COMM_AUDIO_STOP_STREAM);

    controller->resetRecorder();
    EXPECT_FALSE(mic->recording()) << "the microphone stopped";
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(controller->liveMode);
    EXPECT_EQ(controller->recordSeconds, -1);
    ASSERT_NO_FATAL_FAILURE(settleCommands());
    EXPECT_EQ(heard(CommandTypes::COMM_AUDIO_STOP_STREAM), stops);
}

TEST_F(MicrophoneStreaming, RefusedMicrophoneKeepsTheRecorderClosed) {
    auto capture = std::make_unique<test::SpokenCapture>();
    // Permission has to be refused before the controller is built, because its readiness is
    // checked right after construction.
    capture->granted = false;
    mic = capture.get();
    auto controller = open(std::move(capture));
    EXPECT_FALSE(controller->isRecorderReady);
    // On a recorder that is not ready the toggle does nothing: the capture stays off and no file
    // is named.
    controller->toggleRecording();
    EXPECT_FALSE(mic->recording());
    EXPECT_TRUE(controller->recordedFilePath.isEmpty());
}

// 40000 samples at 16000 Hz are 2.5 s, which makes 25 chunks of 1600 samples.
TEST_F(MicrophoneStreaming, AWavFileThroughTheRecorderPathReachesTheBoardSampleForSample) {
    // 2.5 s of tone, delivered in chunks of 100 ms as a microphone would.
    const QByteArray samples = test::spokenTone(40000, 1200);
    const QString wavPath = folder.filePath("voice.wav");
    {
        // The inner scope closes the file, and so flushes it, before the capture reads it.
        QFile wav(wavPath);
        ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
        wav.write(recordingWav(samples));
    }
    auto controller = open(std::make_unique<WavFileCapture>(wavPath, 0));
    ASSERT_TRUE(controller->isRecorderReady);
    controller->liveModeChange(true);
    controller->toggleRecording();
    // The wait accepts more than 40000 so that surplus samples do not end in a timeout. The exact
    // check after the stop then reports them, for example if header bytes were streamed as sound.
    ASSERT_TRUE(test::waitUntil([&] { return stream().samplesHeard() >= 40000; }));
    controller->toggleRecording();
    ASSERT_NO_FATAL_FAILURE(settleCommands());
    EXPECT_EQ(stream().samplesHeard(), 40000);
    EXPECT_EQ(micFileBytes(controller->recordedFilePath), samples);
}

TEST_F(MicrophoneStreaming, SavingOnTheSdCardUnderATakenNameAsksAndKeepsTheFileUnlessReplaced) {
    // The name is taken before the controller asks for it. "greeting" typed by the user leads to
    // this full path on the card.
    ASSERT_TRUE(simulator->fileStore().put("/1:/Murelda/greeting.wav", "the older one"));
    auto controller = openSpoken();
    controller->toggleRecording();
    const QByteArray spoken = test::spokenTone(2000, 800);
    mic->say(spoken);
    controller->toggleRecording();
    QStringList namesAsked;
    int replaceAsked = 0;
    QObject::connect(controller.get(), &MicrophoneStreamingController::sdFileNameAsked,
                     [&](const QString& initial) { namesAsked << initial; });
    QObject::connect(controller.get(), &MicrophoneStreamingController::sdReplaceAsked,
                     [&] { ++replaceAsked; });
    const auto onCard = [&](const char* path) {
        return simulator->fileStore().get(QString::fromLatin1(path)).value_or("<none>");
    };

    // This call only asks for a name, and does so before it returns, so the signal is checked
    // without waiting. The transfer begins with saveToSd().
    controller->uploadToSDCard();
    ASSERT_EQ(namesAsked.size(), 1);
    controller->saveToSd("greeting");
    ASSERT_TRUE(test::waitUntil([&] { return replaceAsked == 1; }));
    EXPECT_EQ(heard(CommandTypes::COMM_FTP_NEW_FOLDER), 1);
    // Answered no: nothing more is sent and the card keeps its file.
    ASSERT_NO_FATAL_FAILURE(settleCommands());
    EXPECT_EQ(onCard("/1:/Murelda/greeting.wav"), "the older one");

    controller->replaceOnSd();
    // Both conditions are needed: changed content alone may be a transfer still under way, and a
    // progress of -1 alone does not show that anything was written.
    ASSERT_TRUE(test::waitUntil([&] {
        return controller->sdProgress == -1 &&
               onCard("/1:/Murelda/greeting.wav") != "the older one";
    }));
    // Only the beginning is compared, so bytes after the WAV are allowed. Unlike the local
    // recording, the copy on the card carries the header.
    EXPECT_TRUE(onCard("/1:/Murelda/greeting.wav").startsWith(recordingWav(spoken)));
}

// The demo account signed in over HTTPS, its music player's board not reached on this network:
// the recording reaches the player through the building's storage.
struct MicStorageWorld {
    test::FakeApi api{{.accountsFile = test::sourceRoot() +
                                       QStringLiteral("/tools/demo/fixtures/demo-account.json"),
                       .brokerHost = {},
                       .brokerPort = 0}};
    test::StoreTestFolder store;
    // The app is built from `api` and `store`, so it must stay declared after both: members are
    // constructed in the order of declaration.
    test::TestApp app{test::againstFakeApi(api, store.keyFolder())};
    QTemporaryDir folder;

    MicStorageWorld() {
        app.app.store().init(store.storeFolder());
        // EXPECT is used because ASSERT returns from the function, which a constructor does not
        // allow. The requests of the sign-in are then cleared, so tests count only their own.
        EXPECT_TRUE(test::signInThroughFakeApi(app, api, "09123456789"));
        api.clearRequests();
    }
    int uploads() {
        int count = 0;
        for (const Json& request : api.requests())
            if (request.value("path", "") == "/api/building/apiStorage/saveFile") ++count;
        return count;
    }
    // These commands are read from what the app recorded as sent, not from a board, since none is
    // reached here.
    std::vector<Json> plays() const {
        std::vector<Json> sent;
        for (const auto& command : app.sent.of(CommandTypes::COMM_AUDIO_PLAY))
            sent.push_back(command.json);
        return sent;
    }
};

TEST(MicrophoneThroughStorage, PlayingTwiceUploadsOnceAndANewRecordingUploadsAgain) {
    MicStorageWorld world;
    std::shared_ptr<Building> villa;
    for (const auto& building : world.app.app.auth().user->buildings)
        if (building->id == 10) villa = building;
    ASSERT_TRUE(villa);
    auto capture = std::make_unique<test::SpokenCapture>();
    test::SpokenCapture* spoken = capture.get();
    MicrophoneStreamingController controller(
        villa,
        MicrophoneStreamingParts{world.app.app.boardSessions(), world.app.app.fileTransfers(),
                                 world.app.app.apiContext(), StreamUDP::Config{},
                                 std::move(capture), nullptr, world.folder.path() + "/"});
    // This is the precondition of the whole test: playback takes the way through the storage only
    // when the player is not local.
    ASSERT_FALSE(controller.playerIsLocal());
    // Both recordings hold the same 400 samples, so the second upload is caused by recording anew
    // and not by a change in the content.
    const auto record = [&] {
        controller.toggleRecording();
        spoken->say(test::spokenTone(400, 900));
        controller.toggleRecording();
    };
    record();

    controller.playBackOnDevice();
    EXPECT_TRUE(controller.isUploading);
    ASSERT_TRUE(test::waitUntil([&] { return !controller.isUploading; }));
    EXPECT_TRUE(controller.isUploaded);
    // The second playback sends a play command at once, without an upload before it. Two plays and
    // one upload are therefore the expected totals.
    controller.playBackOnDevice();
    EXPECT_FALSE(controller.isUploading) << "the storage already holds it";
    EXPECT_EQ(world.uploads(), 1);
    const std::vector<Json> plays = world.plays();
    ASSERT_EQ(plays.size(), 2u);
    for (const Json& play : plays) {
        EXPECT_EQ(play["source"], 7);
        EXPECT_EQ(play["serverFolder"], "Recorder");
    }

    record();
    // A new recording clears the uploaded mark, so the next playback cannot play the file stored
    // earlier. The totals then become 2 uploads and 3 plays.
    EXPECT_FALSE(controller.isUploaded);
    controller.playBackOnDevice();
    ASSERT_TRUE(test::waitUntil([&] { return !controller.isUploading; }));
    EXPECT_EQ(world.uploads(), 2);
    EXPECT_EQ(world.plays().size(), 3u);
}

} // namespace
