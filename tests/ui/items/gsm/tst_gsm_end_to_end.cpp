// A GSM module and its board's voice recorder worked from the GSM dialog against the simulated
// board on loopback UDP: the operator's answer to a charge inquiry, and a recording made here,
// uploaded into the board's recorder folder, listed by the board and deleted there; the SIM's
// internet switched off and on.
#include "../ShownWidget.h"
#include "../voicerecorder/WavFileCapture.h"
#include "BoardSimulator.h"
#include "SimulatedGsm.h"
#include "core/model/items/gsm/Gsm.h"
#include "core/model/items/voicerecorder/VoiceRecorder.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "testkit/SimulatedBoardWorld.h"
#include "ui/items/gsm/GsmDialog.h"
#include "ui/items/gsm/GsmPresenter.h"
#include "ui/items/gsm/SignalBars.h"
#include "ui/items/voicerecorder/RecorderBackend.h"
#include "ui/items/voicerecorder/VoiceRecorderGsmWidgetRecord.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/frames/TwoButtonsDialog.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Carries the GSM dialog's actions across the socket and waits for the simulated board's replies
// to change the items and widgets. The board's items are set before start(), with the ids of the
// client's own records, so both sides speak of the same units. Replies come in through the event
// loop, so a result is polled with waitUntil() and not read at once. The recording steps build on
// one another: the upload needs a finished recording, and the deletion needs the board to have
// listed it.
TEST(GsmEndToEnd, ChargeInquiryAnswerAndARecordingUploadedListedAndDeleted) {
    test::SimulatedBoardWorld board;
    const std::int64_t gsmId = test::itemIdOf(ItemTypes::gsmModule);
    const std::int64_t recorderId = test::itemIdOf(ItemTypes::voiceRecorder);
    board.boardItems =
        Json::array({Json{{"id", gsmId}, {"kind", "gsmModule"}, {"operator", "Irancell"}},
                     Json{{"id", recorderId}, {"kind", "voiceRecorder"}}});
    // A fatal failure inside start() would only return from start(); the wrapper ends this test
    // too, before board.world is used.
    ASSERT_NO_FATAL_FAILURE(
        board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
    Application& app = board.world->app.app;
    CapturedSnackbars snackbars(app.snackbar());
    const Language language = Language::English;
    // Declared before the presenter and the window, so it is destroyed after them: the backend
    // factory holds it by reference and records into it.
    QTemporaryDir folder;
    const ThemeColors colors = ThemeColors::forMode(true);
    GsmPresenter presenter({.context = {colors, language, app.snackbar(), app.itemRenames()},
                            .editNumber = {},
                            .showHelp = {},
                            .makeRecorderBackend = [&folder] {
                                return std::make_unique<RecorderBackend>(
                                    folder.path(), std::make_unique<test::WavFileCapture>(
                                                       test::WavFileCapture::tone(2)));
                            }});
    QWidget window;
    window.resize(1280, 1000);
    window.show();
    const auto gsm = board.world->item<Gsm>(ItemTypes::gsmModule);
    const auto recorder = board.world->item<VoiceRecorder>(ItemTypes::voiceRecorder);

    presenter.onClick(gsm, &window);
    auto* dialog = test::waitShown<GsmDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return dialog->operatorName()->text() == "Irancell"; }))
        << "the module's state came with the opening";
    // The board's item was given no signal, so the three bars come from the simulator's own
    // starting value.
    EXPECT_EQ(dialog->signal()->litBars(), 3);

    QTest::mouseClick(dialog->chargeInquiryButton(), Qt::LeftButton);
    // Button 0 leads back to the typed code, so index 2 is the second operator's logo.
    dialog->operatorRowButtons()[2]->click();
    ASSERT_TRUE(test::waitUntil([&] {
        return dialog->answer()->text() ==
               QString::fromUtf8(boardsim::SimulatedGsm::kBalanceAnswer);
    })) << "the modem's UCS-2 answer, decoded";

    VoiceRecorderGsmWidgetRecord* control = dialog->recorderSection();
    ASSERT_NE(control, nullptr);
    // Starting from an empty list means that the single entry expected later can only be this
    // upload.
    ASSERT_TRUE(
        test::waitUntil([&] { return recorder->recordings.empty() && !control->recording(); }));
    // The first click starts the recording and the second stops it. The finished file turns up
    // later, hence the wait.
    control->recordButton()->click();
    control->recordButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return control->lastRecording().has_value(); }));
    // Read before the upload, because a successful upload clears lastRecording() and the path with
    // it.
    QFile local(*control->lastRecording()->path);
    ASSERT_TRUE(local.open(QIODevice::ReadOnly));
    const QByteArray mp3 = local.readAll();

    control->uploadAs("welcome");
    ASSERT_TRUE(test::waitUntil([&] { return !control->uploading(); }));
    EXPECT_FALSE(control->lastRecording().has_value()) << "sent";
    ASSERT_FALSE(snackbars.shown.empty());
    // The message is Persian although the dialog runs in English, as is the confirming button
    // further down.
    EXPECT_EQ(snackbars.shown.back(),
              (std::pair<std::string, std::string>{"صدای \"welcome\" ذخیره شد", ""}));
    ASSERT_TRUE(test::waitUntil([&] { return recorder->recordings.size() == 1; }))
        << "the board lists it";
    // The name was given without an extension; the board lists it with .mp3.
    EXPECT_EQ(recorder->recordings[0].name, "welcome.mp3");
    const auto stored = board.simulator->fileStore().get("/0:/recorders/welcome.mp3");
    ASSERT_TRUE(stored);
    // Compares only as many bytes as were recorded, so padding at the end of the stored file would
    // not fail the test.
    EXPECT_EQ(stored->left(mp3.size()), mp3) << "the MP3 as recorded";

    control->deleteButtons()[0]->click();
    auto* ask = test::waitShown<TwoButtonsDialog>();
    ASSERT_NE(ask, nullptr);
    for (QPushButton* button : ask->findChildren<QPushButton*>())
        if (button->text() == "بله") QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return recorder->recordings.empty(); }))
        << "the board deleted it and said so";
    EXPECT_FALSE(board.simulator->fileStore().exists("/0:/recorders/welcome.mp3"));
}

// The SIM's internet switch as the board takes it, a boolean, which the board reports back as 1
// or 0.
TEST(GsmEndToEnd, TheSimInternetSwitchTurnsTheBoardsOptionOffAndOn) {
    test::SimulatedBoardWorld board;
    board.boardItems =
        Json::array({Json{{"id", test::itemIdOf(ItemTypes::gsmModule)}, {"kind", "gsmModule"}}});
    ASSERT_NO_FATAL_FAILURE(
        board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
    const auto gsm = board.world->item<Gsm>(ItemTypes::gsmModule);
    ASSERT_TRUE(gsm->simInternetEnabled);
    // The order matters: the option starts on, so asking for true first would be met at once
    // without the board having done a thing.
    for (const bool enabled : {false, true}) {
        gsm->sendConfig(enabled);
        EXPECT_TRUE(test::waitUntil([&] { return gsm->simInternetEnabled == enabled; })) << enabled;
    }
}

} // namespace
} // namespace halvoro
