// The voice recording backend and the recording control: the microphone as this machine has it,
// a WAV file fed through the same path where it has none, and what the control shows and sends.
#include "../ItemDialogWorld.h"
#include "../ShownWidget.h"
#include "WavFileCapture.h"
#include "core/model/items/voicerecorder/VoiceRecorder.h"
#include "core/support/audio/Mp3Encoder.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ItemWorld.h"
#include "ui/items/voicerecorder/RecorderBackend.h"
#include "ui/items/voicerecorder/VoiceRecorderGsmWidgetRecord.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/frames/TwoButtonsDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// The control's tick in these tests, in place of a real second: fifteen counted seconds pass in
// about 15 x 20 = 300 ms.
constexpr int kFastTickMs = 20;

// The capture is fed with a tone of `seconds`, so the backend's own encoding runs without a
// microphone. `starts`, when given, must outlive the backend.
std::unique_ptr<RecorderBackend> fedBackend(const QString& folder, double seconds = 1,
                                            int* starts = nullptr) {
    return std::make_unique<RecorderBackend>(
        folder,
        std::make_unique<test::WavFileCapture>(test::WavFileCapture::tone(seconds), starts));
}

// Turns the backend's callback into a return value. A wait that ends without an answer gives the
// QString side, the one errors come on, so a caller expecting a RecordingItem fails with a
// readable text and not on an empty optional.
std::variant<RecordingItem, QString> stopAndWait(RecorderBackend& backend) {
    std::optional<std::variant<RecordingItem, QString>> answer;
    backend.stop([&answer](const std::variant<RecordingItem, QString>& given) { answer = given; });
    EXPECT_TRUE(test::waitUntil([&answer] { return answer.has_value(); }));
    return answer.value_or(QStringLiteral("no answer"));
}

TEST(RecorderBackend, ARecordingBecomesAnMp3OfItsFolderAndTheWavGoes) {
    QTemporaryDir dir;
    // The folder has .wav in its own name: turning the recording's .wav into .mp3 must touch only
    // the end of the file name. Neither folder level exists yet, so start() has to make both.
    const QString folder = dir.path() + "/documents.wav/voice_recordings";
    auto backend = fedBackend(folder, 1.5);
    ASSERT_EQ(backend->start(), std::nullopt);
    EXPECT_TRUE(QDir(folder).exists()) << "made with its parents";
    const auto answer = stopAndWait(*backend);
    ASSERT_TRUE(std::holds_alternative<RecordingItem>(answer))
        << std::get<QString>(answer).toStdString();
    const RecordingItem& recording = std::get<RecordingItem>(answer);
    EXPECT_TRUE(recording.name.startsWith("rec_") && recording.name.endsWith(".mp3"))
        << recording.name.toStdString();
    ASSERT_TRUE(recording.path);
    EXPECT_EQ(*recording.path, folder + "/" + recording.name) << "the folder keeps its name";
    QFile mp3(*recording.path);
    ASSERT_TRUE(mp3.open(QIODevice::ReadOnly));
    // The tone comes out the same each time, so encoding it again gives the bytes to compare with.
    // 1.5 s at 16 kHz is 24,000 samples, and a lost tail would show as a difference.
    EXPECT_EQ(mp3.readAll(), encodeMp3(test::WavFileCapture::tone(1.5)))
        << "the recorded samples, encoded whole";
    // Listing the whole folder proves that the WAV is gone: the MP3 is the one file left.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{recording.name});
}

TEST(RecorderBackend, StopWithoutStartFileInfoAndDeleteOfAMissingFile) {
    QTemporaryDir dir;
    auto backend = fedBackend(dir.path());
    // A stop with nothing started still answers, and with a recording, not an error; the empty
    // path is what tells that there is no file.
    const auto answer = stopAndWait(*backend);
    ASSERT_TRUE(std::holds_alternative<RecordingItem>(answer));
    EXPECT_EQ(std::get<RecordingItem>(answer).name, "rec_unknown.wav");
    EXPECT_EQ(std::get<RecordingItem>(answer).path, std::nullopt);

    const QString path = dir.path() + "/ten";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes include values below 0x10, which must keep their leading zero, and above 0x7f,
    // which must not come out as negative numbers.
    file.write(QByteArray::fromHex("00010a0fff7f80fe2041"));
    file.close();
    const RecordingFileInfo info = RecorderBackend::fileInfo(path);
    EXPECT_TRUE(info.exists);
    EXPECT_EQ(info.length, 10);
    EXPECT_EQ(info.firstBytesHex, "00 01 0a 0f ff 7f 80 fe 20 41");
    EXPECT_FALSE(RecorderBackend::fileInfo(dir.path() + "/none").exists);

    RecorderBackend::deleteRecording({"ten", path});
    EXPECT_FALSE(QFile::exists(path));
    // Deleting again what is already gone, and an item without a path, must both pass quietly.
    RecorderBackend::deleteRecording({"ten", path});
    RecorderBackend::deleteRecording({"none", std::nullopt});
}

// This machine's own microphone, through Qt Multimedia: without an input device the control says
// so and stays ready.
TEST(VoiceRecordingControl, WithoutAMicrophoneTheControlSaysSo) {
    {
        // The probe has a scope of its own, so its backend and folder are gone before the control
        // tries the microphone. start() gives a text only when it fails, so an empty answer means
        // a microphone was found and there is nothing to check here.
        QTemporaryDir probe;
        RecorderBackend microphone(probe.path());
        if (!microphone.start()) GTEST_SKIP() << "this machine has a microphone";
    }
    test::ItemDialogWorld world;
    CapturedSnackbars snackbars(world.items.app.app.snackbar());
    QTemporaryDir dir;
    VoiceRecorderGsmWidgetRecord control(world.items.item<VoiceRecorder>(ItemTypes::voiceRecorder),
                                         std::make_unique<RecorderBackend>(dir.path()),
                                         world.context);
    control.recordButton()->click();
    EXPECT_FALSE(control.recording());
    ASSERT_FALSE(snackbars.shown.empty());
    EXPECT_EQ(snackbars.shown.back(),
              (std::pair<std::string, std::string>{
                  "", "هیچ دستگاه ضبط صدایی یافت نشد. لطفاً مطمئن شوید که میکروفون به درستی متصل "
                      "و پیکربندی شده است."}));
}

// The order of the members matters: `control` comes last because it is built from `dir` and
// `starts`, and it is therefore destroyed first, while those and the window of the base still
// exist.
struct ControlWorld : test::ItemDialogWorld {
    std::shared_ptr<VoiceRecorder> recorder() {
        return items.item<VoiceRecorder>(ItemTypes::voiceRecorder);
    }
    QTemporaryDir dir;
    int starts = 0;
    CapturedSnackbars snackbars{items.app.app.snackbar()};
    VoiceRecorderGsmWidgetRecord control{recorder(), fedBackend(dir.path(), 1, &starts), context,
                                         kFastTickMs, &over.window};
};

TEST(VoiceRecordingControl, ARecordingStopsByItselfAtFifteenSecondsAndIsReadyToUpload) {
    ControlWorld world;
    auto& control = world.control;
    control.show();
    EXPECT_EQ(world.packets(), std::vector<Json>({Json{{"id", world.recorder()->id}, {"com", 7}}}))
        << "the board's list is asked for";
    EXPECT_EQ(control.recordButton()->text(), "شروع ضبط");
    control.recordButton()->click();
    ASSERT_TRUE(control.recording());
    EXPECT_EQ(control.recordButton()->text(), "توقف");
    EXPECT_TRUE(control.counter()->isVisible());
    // The count stands at 3 for one tick only, so kFastTickMs has to leave the wait enough time to
    // see it.
    ASSERT_TRUE(test::waitUntil([&] { return control.seconds() == 3; }));
    EXPECT_EQ(control.counter()->text(), "زمان: 3 ثانیه");
    // Nothing is clicked here: the counter reaching its limit ends the recording.
    ASSERT_TRUE(test::waitUntil([&] { return !control.recording(); }));
    // recording() may turn false before the backend has answered with the MP3, so the finished
    // recording needs a wait of its own.
    ASSERT_TRUE(test::waitUntil([&] { return control.lastRecording().has_value(); }));
    EXPECT_TRUE(control.recordedCard()->isVisible());
    EXPECT_TRUE(control.lastRecording()->name.endsWith(".mp3"));
    EXPECT_EQ(world.starts, 1);

    // A new recording hides the unsent one; its file stays.
    const QString unsent = *control.lastRecording()->path;
    control.recordButton()->click();
    EXPECT_FALSE(control.lastRecording().has_value());
    EXPECT_FALSE(control.recordedCard()->isVisible());
    EXPECT_TRUE(QFile::exists(unsent));
    control.recordButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return control.lastRecording().has_value(); }));

    // Play, then play again before the end: stopped, the play icon back.
    control.togglePlayback();
    EXPECT_TRUE(control.playing());
    control.togglePlayback();
    EXPECT_FALSE(control.playing());

    // Copied, because the discard empties lastRecording() and the path is still needed to look for
    // the file.
    const QString local = *control.lastRecording()->path;
    control.discardButton()->click();
    EXPECT_FALSE(control.lastRecording().has_value());
    EXPECT_FALSE(QFile::exists(local));
}

TEST(VoiceRecordingControl, UploadNamesTheFileAndAWaitWithoutConfirmationKeepsTheRecording) {
    ControlWorld world;
    auto& control = world.control;
    control.recordButton()->click();
    control.recordButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return control.lastRecording().has_value(); }));
    // With one file on the board, the name offered below is numbered 2.
    world.recorder()->onUpdateItem(parseJson(R"({"files": [{"name": "a.mp3"}]})"));

    control.uploadButton()->click();
    auto* naming = test::waitShown<RenameDialog>();
    ASSERT_NE(naming, nullptr);
    EXPECT_EQ(naming->field()->text(), "صدا 2");
    naming->field()->setText("   ");
    // Called directly, without the dialog's buttons. The spaces trim to an empty name, and no
    // upload may start from that.
    control.uploadAs("   ");
    EXPECT_FALSE(control.uploading()) << "a name of spaces does nothing";

    // The board never answers: the transfer goes silent and ends after 20 s, and the board's
    // list, asked for then, does not come either.
    control.uploadAs("  welcome ");
    ASSERT_TRUE(control.uploading());
    // This test does not show the control, so isVisible() could be false for its children whatever
    // their state; isVisibleTo() tells what would show along with the control.
    EXPECT_TRUE(control.uploadBusy()->isVisibleTo(&control));
    EXPECT_FALSE(control.uploadButton()->isVisibleTo(&control));
    const auto& transfers = world.items.app.app.fileTransfers().list();
    ASSERT_EQ(transfers.size(), 1u);
    EXPECT_EQ(transfers[0]->path, "/0:/recorders/welcome.mp3") << "trimmed, the MP3's suffix";
    // The app's clock is moved by hand. At 19 s the silent transfer still runs; at 19 + 2 = 21 s
    // it is past its 20 s, yet uploading() stays true because the control now waits for the
    // board's list. It gives up only after kListingWaitMs more, so the three steps must keep this
    // order.
    world.items.app.clock.advance(19'000);
    EXPECT_TRUE(control.uploading());
    world.items.app.clock.advance(2'000);
    EXPECT_TRUE(control.uploading());
    world.items.app.clock.advance(VoiceRecorder::kListingWaitMs);
    EXPECT_FALSE(control.uploading());
    EXPECT_TRUE(control.lastRecording().has_value()) << "kept for another try";
    EXPECT_TRUE(control.uploadButton()->isVisibleTo(&control));
    EXPECT_TRUE(world.snackbars.shown.empty()) << "silently";
}

TEST(VoiceRecordingControl, TheBoardsListWithDeleteAfterAYes) {
    ControlWorld world;
    auto& control = world.control;
    control.show();
    test::expectShows(control.boardList(), QStringLiteral("هیچ صدایی در دستگاه ذخیره نشده است."));
    world.recorder()->onUpdateItem(
        parseJson(R"({"files": [{"name": "b.mp3"}, {"name": "a.mp3"}]})"));
    ASSERT_EQ(control.deleteButtons().size(), 2);
    // Cards added to a shown list appear with the next turn of the event loop.
    ASSERT_TRUE(test::waitUntil(
        [&] { return !test::widgetsShowing(control.boardList(), "b.mp3").isEmpty(); }));
    test::expectShows(control.boardList(), QStringLiteral("b.mp3"));
    world.packets();
    // The buttons follow the order of the board's report, which is not alphabetical: b.mp3 came
    // first, so button 0 must delete b.mp3.
    control.deleteButtons()[0]->click();
    auto* ask = test::waitShown<TwoButtonsDialog>();
    ASSERT_NE(ask, nullptr);
    test::expectShows(ask, QStringLiteral("آیا از حذف این صدا از دستگاه مطمئن هستید؟"));
    // The button is found by its text, so a changed wording shows up here as a null pointer.
    QPushButton* yes = nullptr;
    for (QPushButton* button : ask->findChildren<QPushButton*>())
        if (button->text() == "بله") yes = button;
    ASSERT_NE(yes, nullptr);
    QTest::mouseClick(yes, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil(
        [&] { return !world.items.app.sent.of(CommandTypes::COMM_FTP_DELETE_FILES).empty(); }));
    // The command carries a list of bare file names, without the folder that an upload's path has.
    EXPECT_EQ(world.items.app.sent.of(CommandTypes::COMM_FTP_DELETE_FILES)[0].json["files"],
              Json::array({"b.mp3"}));
    EXPECT_EQ(control.deleteButtons().size(), 2) << "the list waits for the board";
}

TEST(VoiceRecordingScreens, Screenshots) {
    ControlWorld world;
    world.recorder()->onUpdateItem(parseJson(R"({"files": [{"name": "پیام ورود.mp3"}]})"));
    const struct {
        const char* name;
        // `reach` is run on a new control before it is handed over for the picture; `shows` is the
        // text that proves the state was reached.
        std::function<void(VoiceRecorderGsmWidgetRecord&)> reach;
        const char* shows;
    } states[] = {
        {"voice-recording-ready", [](VoiceRecorderGsmWidgetRecord&) {}, "شروع ضبط"},
        {"voice-recording-running",
         [](VoiceRecorderGsmWidgetRecord& control) { control.recordButton()->click(); }, "توقف"},
        {"voice-recording-recorded",
         [](VoiceRecorderGsmWidgetRecord& control) {
             control.recordButton()->click();
             control.recordButton()->click();
             // The recorded card needs the finished MP3; without this wait the picture could be
             // taken too early.
             test::waitUntil([&] { return control.lastRecording().has_value(); });
         },
         "ضبط شده - آماده آپلود"},
    };
    for (const auto& state : states) {
        test::ScreenshotGallery::shoot(
            state.name, {400, 600},
            [&world, &state](const AppLocalizations& texts) {
                // Set before the control is built, so that its texts can already follow the
                // picture's language.
                world.language = texts.language();
                // A slow counter: the picture keeps the state it was taken in.
                auto* control = new VoiceRecorderGsmWidgetRecord(
                    world.recorder(), fedBackend(world.dir.path()), world.context, 60'000);
                state.reach(*control);
                return control;
            },
            [&state](QWidget* shown, const AppLocalizations&) {
                test::expectShows(shown, QString::fromUtf8(state.shows));
                test::expectShows(shown, QStringLiteral("پیام ورود.mp3"));
            });
    }
}

} // namespace
} // namespace halvoro
