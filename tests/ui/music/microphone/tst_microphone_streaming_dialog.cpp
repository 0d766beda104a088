// The voice announcement's dialog against the simulated board on loopback: what it offers as
// the recorder opens, records and stops, and what closing it leaves behind.
#include "../../toolkit/DialogWindow.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "testkit/DisplayHolders.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LinkWorld.h"
#include "testkit/MicrophoneOnBoard.h"
#include "testkit/SpokenAudio.h"
#include "ui/music/microphone/MicrophoneStreamingDialog.h"
#include "ui/toolkit/controls/SegmentedSwitch.h"
#include "ui/toolkit/frames/DialogHeader.h"
#include "ui/toolkit/pictures/ImageAssets.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Drives the voice announcement's dialog with real mouse clicks while a simulated board counts the
// commands that reach it. MureldaWorld starts the board with one music player, then builds the
// dialog's dependencies around a scripted microphone and a scripted preview. Opening the dialog
// creates both and leaves raw pointers to them in the world, so a test can speak into the
// microphone or end a playback by hand. begin() therefore has to come before open(), and the
// pointers mean something only once a dialog is open. Results are read from the dialog's widgets,
// the recorded file, the display holders and the board's counts.
constexpr std::int64_t kMurPlayerId = 4201;

// A client logged in to a board with one music player, and the dialog's parts over it.
struct MureldaWorld : test::SimulatedBoardWorld {
    // The assertions in here leave just this function when they fail, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well. The screens are built last because they
    // take the snackbar of the app that start() sets up.
    void begin() {
        ASSERT_TRUE(folder.isValid());
        ASSERT_NO_FATAL_FAILURE(start(
            test::BoardRoute::UdpWithKeys, {}, true,
            Json::array({test::LinkWorld::itemRecord(kMurPlayerId, 100, ItemTypes::musicPlayer)})));
        screens = std::make_unique<MicrophoneStreamingScreens>(screensOverTheBoard());
    }
    MicrophoneStreamingDialog* open(QWidget* window) {
        // The dialog is handed to the route without a parent or an owner here. It is destroyed
        // after closing, so a test that looks at it past that point holds it in a QPointer.
        auto* dialog = new MicrophoneStreamingDialog(world->user().buildings.at(0), *screens);
        DialogRoute::open(window, dialog);
        return dialog;
    }
    // A running total since the board started, not the news since the last call. A test that wants
    // to show that nothing was sent compares two readings.
    int heard(CommandTypes type) const { return simulator->received(type); }

    QTemporaryDir folder;
    // Copied into the capture when the factory below runs, so a refusal has to be set before
    // open(); changing it later does not reach a capture that already exists.
    bool granted = true;
    test::SpokenCapture* mic = nullptr;
    test::HeardPreview* preview = nullptr;
    Language language = Language::Persian;
    test::DisplayHolders awake;
    std::unique_ptr<MicrophoneStreamingScreens> screens;

private:
    MicrophoneStreamingScreens screensOverTheBoard() {
        return {test::darkColors(), language, app().snackbar(),
                [this] {
                    // Runs when a dialog asks for its microphone parts. The raw pointers are taken
                    // before the unique_ptrs are moved away, and they are replaced on the next
                    // run, so mic and preview refer to the dialog opened last.
                    auto capture = std::make_unique<test::SpokenCapture>();
                    capture->granted = granted;
                    mic = capture.get();
                    auto heardPreview = std::make_unique<test::HeardPreview>();
                    preview = heardPreview.get();
                    return test::microphonePartsOn(*this, std::move(capture),
                                                   std::move(heardPreview), folder.path());
                },
                awake};
    }
};

// Records one chunk and stops.
void recordOnce(MicrophoneStreamingDialog& dialog, test::SpokenCapture& mic) {
    // The same button starts and stops, so the chunk has to be spoken between the two clicks to
    // land in the recording.
    QTest::mouseClick(dialog.recordButton(), Qt::LeftButton);
    mic.say(test::spokenTone(320, 700));
    QTest::mouseClick(dialog.recordButton(), Qt::LeftButton);
}

// The blank columns left and right of what `button` draws (its icon and text) across the middle
// of its height, against the colour at its left padding.
std::pair<int, int> micInkMargins(QWidget* button) {
    // Works on the rendered pixels, since the layout of icon and text inside a button cannot be
    // asked from the widget. The band is 17 rows high, from middle - 8 to middle + 8, so the
    // button must be at least that tall.
    const QImage picture = button->grab().toImage();
    const int middle = picture.height() / 2;
    const QColor blank = picture.pixelColor(3, middle);
    const auto inked = [&](int x) {
        for (int y = middle - 8; y <= middle + 8; ++y) {
            const QColor here = picture.pixelColor(x, y);
            // The three channel differences are summed, and above 90 counts as drawn. Against a
            // blank of 40, 40, 40 a pixel of 70, 70, 70 gives exactly 90 and is still blank, while
            // 71, 70, 70 is ink. Soft edges and slight shading are passed over this way.
            if (std::abs(here.red() - blank.red()) + std::abs(here.green() - blank.green()) +
                    std::abs(here.blue() - blank.blue()) >
                90)
                return true;
        }
        return false;
    };
    int left = 0;
    while (left < picture.width() && !inked(left))
        ++left;
    int right = 0;
    while (right < picture.width() && !inked(picture.width() - 1 - right))
        ++right;
    // When nothing is drawn both loops run to the full width, and the two margins come out equal.
    // A caller that compares them must first check that one is smaller than the button.
    return {left, right};
}

bool showsPicture(const QAbstractButton* button, ImagesList picture) {
    // A null icon has cache key 0. Without this check a button with no icon would match a picture
    // that fails to load, because both give a null image. The pixels are compared since two icons
    // built separately have different keys even for the same picture.
    return button->icon().cacheKey() != 0 &&
           button->icon().pixmap(16).toImage() == QIcon(imagePath(picture)).pixmap(16).toImage();
}

TEST(MicrophoneStreamingDialog, RecordingThenStoppingOffersTheRecordingsActions) {
    MureldaWorld murelda;
    ASSERT_NO_FATAL_FAILURE(murelda.begin());
    test::DialogOverWindow over(QSize(1280, 800));
    MicrophoneStreamingDialog* dialog = murelda.open(&over.window);
    EXPECT_TRUE(murelda.awake.awake()) << "the display is kept awake";
    EXPECT_TRUE(dialog->recordButton()->isEnabled());
    EXPECT_TRUE(showsPicture(dialog->recordButton(), ImagesList::RecordStart));
    // isVisibleTo asks whether the widget would show if the dialog did, so the answer does not
    // depend on the window itself being on screen.
    EXPECT_FALSE(dialog->time()->isVisibleTo(dialog));
    EXPECT_FALSE(dialog->recordingActions()->isVisibleTo(dialog));
    EXPECT_TRUE(dialog->liveSwitch()->isVisibleTo(dialog)) << "the player is reached locally";
    EXPECT_EQ(dialog->players()->currentText(),
              QString::fromStdString(dialog->controller().selectedMusicPlayer()->name()));
    EXPECT_EQ(dialog->volume()->maximum(), 60);

    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    EXPECT_TRUE(showsPicture(dialog->recordButton(), ImagesList::RecordStop));
    EXPECT_TRUE(dialog->time()->isVisibleTo(dialog));
    EXPECT_EQ(dialog->time()->text(), "00:00");
    murelda.mic->say(test::spokenTone(320, 700));
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog->recordingActions()->isVisibleTo(dialog));
    EXPECT_TRUE(dialog->saveButton()->isEnabled());

    // Previewing here holds the record button.
    QTest::mouseClick(dialog->playButton(), Qt::LeftButton);
    EXPECT_EQ(murelda.preview->played, dialog->controller().recordedFilePath);
    EXPECT_FALSE(dialog->recordButton()->isEnabled());
    // Ends the playback by hand. The record button must come back on this signal alone, without
    // another click in the dialog.
    murelda.preview->end();
    EXPECT_TRUE(dialog->recordButton()->isEnabled());
}

TEST(MicrophoneStreamingDialog, RefusedMicrophoneKeepsTheRecordButtonDisabled) {
    MureldaWorld murelda;
    ASSERT_NO_FATAL_FAILURE(murelda.begin());
    murelda.granted = false;
    test::DialogOverWindow over(QSize(1280, 800));
    MicrophoneStreamingDialog* dialog = murelda.open(&over.window);
    EXPECT_FALSE(dialog->recordButton()->isEnabled());
    EXPECT_TRUE(showsPicture(dialog->recordButton(), ImagesList::RecordStart));
    // A disabled button ignores the click, so neither the capture nor the time display may start.
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    EXPECT_FALSE(murelda.mic->recording());
    EXPECT_FALSE(dialog->time()->isVisibleTo(dialog));
}

TEST(MicrophoneStreamingDialog, ClosingWhileLiveDeletesTheRecordingAndLetsTheDisplaySleep) {
    MureldaWorld murelda;
    ASSERT_NO_FATAL_FAILURE(murelda.begin());
    test::DialogOverWindow over(QSize(1280, 800));
    QPointer<MicrophoneStreamingDialog> dialog = murelda.open(&over.window);
    // Live is chosen before recording starts, so the recording is streamed to the player and the
    // board hears a play command.
    QTest::mouseClick(dialog->liveSwitch()->segment(0), Qt::LeftButton);
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return murelda.heard(CommandTypes::COMM_AUDIO_PLAY) == 1; }));
    const QString file = dialog->controller().recordedFilePath;
    ASSERT_TRUE(QFile::exists(file));
    // The baseline for the last check. Stops counted up to here are not blamed on closing the
    // dialog.
    const int stops = murelda.heard(CommandTypes::COMM_AUDIO_STOP_STREAM);

    QTest::mouseClick(dialog->header()->closeButton(), Qt::LeftButton);
    // The microphone, the file and the display are checked right after the click, without waiting:
    // closing has to release them at once. Just the dialog's own deletion may come later, through
    // the event loop.
    EXPECT_FALSE(murelda.mic->recording());
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(murelda.awake.awake());
    ASSERT_TRUE(test::waitUntil([&] { return !dialog; }));
    // A later command on the same socket arrives after any stop would have.
    murelda.world->building().getMusicPlayers().front()->sendSetOptionCommand();
    ASSERT_TRUE(
        test::waitUntil([&] { return murelda.heard(CommandTypes::COMM_AUDIO_SET_OPTIONS) == 1; }));
    EXPECT_EQ(murelda.heard(CommandTypes::COMM_AUDIO_STOP_STREAM), stops);
}

TEST(MicrophoneStreamingDialog, Screenshots) {
    // Static, so that the captureless callbacks below can use the world. It also outlives this
    // test body, and the flag keeps a repeated run from starting the board a second time.
    static MureldaWorld murelda;
    static bool begun = false;
    if (!begun) {
        ASSERT_NO_FATAL_FAILURE(murelda.begin());
        begun = true;
    }
    test::ScreenshotGallery::shootDialog(
        "microphone-streaming", {900, 700},
        [](const AppLocalizations& texts, QWidget* window) {
            // Set before open(), so that the dialog is built in the language of this shot. The
            // recording made afterwards brings up the three actions that the check looks for.
            murelda.language = texts.language();
            MicrophoneStreamingDialog* dialog = murelda.open(window);
            recordOnce(*dialog, *murelda.mic);
        },
        // Persian in every language: the live switch, the player, the time and the three
        // actions of a recording, laid out in the language's direction.
        [](QWidget* shown, const AppLocalizations& texts) {
            auto* dialog = qobject_cast<MicrophoneStreamingDialog*>(shown);
            ASSERT_TRUE(dialog);
            test::expectShows(shown, QStringLiteral("پخش همزمان"));
            test::expectShows(shown, QStringLiteral("00:00"));
            test::expectShows(shown, QStringLiteral("ذخیره"));
            test::expectShows(shown, QStringLiteral("پخش توسط دستگاه"));
            EXPECT_EQ(dialog->playButton()->text(), QStringLiteral("پخش"));
            EXPECT_TRUE(dialog->playButton()->isVisibleTo(shown));
            EXPECT_TRUE(dialog->recordButton()->isEnabled());
            // Save, play on the player, play here: in the reading direction.
            test::expectBefore(dialog->saveButton(), dialog->playOnDeviceButton(), texts);
            test::expectBefore(dialog->playOnDeviceButton(), dialog->playButton(), texts);
            test::expectBefore(dialog->liveSwitch()->segment(0), dialog->liveSwitch()->segment(1),
                               texts);
            EXPECT_EQ(dialog->players()->currentText(),
                      QString::fromStdString(dialog->controller().selectedMusicPlayer()->name()));
            // Each action's icon and text stand together in its middle, in every direction.
            for (QPushButton* action :
                 {dialog->saveButton(), dialog->playOnDeviceButton(), dialog->playButton()}) {
                const auto [left, right] = micInkMargins(action);
                // Rules out a button with nothing drawn, whose margins are both the full width and
                // would pass the next line with a difference of 0.
                EXPECT_LT(left, action->width() / 2) << action->text().toStdString();
                // Up to 6 columns of difference are allowed for glyph shapes and rounding: margins
                // of 20 and 26 pass, 20 and 27 do not.
                EXPECT_LE(std::abs(left - right), 6) << action->text().toStdString();
            }
        });
}

} // namespace
} // namespace halvoro
