// The control screen of a TV remote and of a remote without device, and the key learning dialog
// in each of its states, in Persian, English and Arabic.
#include "../uikit/ScreenshotGallery.h"
#include "RemoteControlWorld.h"
#include "ui/remote/IRRemoteDialog.h"
#include "ui/remote/RemoteEntry.h"
#include "ui/remote/URRemoteButtonEditDialog.h"

#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::RemoteControlWorld;

// Leaves room around the largest dialog checked below, which is 300 by 700.
constexpr QSize kControlShotWindow{600, 800};

// Takes the UTF-8 text for the language of the current shot. A language other than Persian and
// English falls through to `ar`, and the calls below pass the English words there because the
// Arabic screens are expected to show these texts in English.
QString controlShotText(const AppLocalizations& texts, const char* fa, const char* en,
                        const char* ar) {
    const Language language = texts.language();
    return QString::fromUtf8(language == Language::Persian   ? fa
                             : language == Language::English ? en
                                                             : ar);
}

TEST(RemoteControlScreenshots, ATvRemotesRowsOfKeys) {
    RemoteControlWorld world;
    const QStringList written = test::ScreenshotGallery::shootDialog(
        "remote-control", kControlShotWindow,
        [&](const AppLocalizations& texts, QWidget* window) {
            // The world keeps a language of its own beside the gallery's texts. It has to be set
            // before the screen opens, or the screen would be built in the language of the shot
            // before.
            world.app().app.language() = texts.language();
            openRemoteControl(world.screens, world.buildingPtr(), world.tv, window);
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts, QStringLiteral("TV"));
            auto* screen = shown->findChild<IRRemoteDialog*>();
            // Inside this lambda a failed ASSERT returns from the lambda only. It keeps the lines
            // below from using a null screen, but the test itself goes on after the shot.
            ASSERT_TRUE(screen);
            EXPECT_EQ(shown->size(), QSize(300, 700));
            const auto keys = screen->keyButtons();
            // The indexes below rest on this count and on the order of the groups: Power is key 0,
            // Volume 1 and 2, Navigator 3 to 7, Page 8 and 9. A change to the world's TV remote
            // shifts them.
            ASSERT_EQ(keys.size(), 10);
            // The first row spreads Power and Volume apart: Power leads the line.
            test::expectBefore(keys[0], keys[1], texts);
            // Navigator under them, Page under that.
            EXPECT_GT(keys[3]->mapTo(screen, QPoint()).y(), keys[0]->mapTo(screen, QPoint()).y());
            // Checked against the second Volume key too, so that Navigator stands under both
            // groups of the first row and not just under Power.
            EXPECT_GT(keys[3]->mapTo(screen, QPoint()).y(), keys[2]->mapTo(screen, QPoint()).y());
            EXPECT_GT(keys[8]->mapTo(screen, QPoint()).y(), keys[3]->mapTo(screen, QPoint()).y());
            for (QAbstractButton* key : keys)
                EXPECT_TRUE(key->isEnabled()) << "a signed-in user may learn";
            test::expectReadable(shown);
        });
    // One picture for each of the three languages.
    EXPECT_EQ(written.size(), 3);
}

TEST(RemoteControlScreenshots, ARemoteWithoutDevice) {
    RemoteControlWorld world;
    const QStringList written = test::ScreenshotGallery::shootDialog(
        "remote-control-not-connected", kControlShotWindow,
        [&](const AppLocalizations& texts, QWidget* window) {
            world.app().app.language() = texts.language();
            openRemoteControl(world.screens, world.buildingPtr(), world.gone, window);
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts, QStringLiteral("Gone"));
            // The screen without a device is 300 high, not the 700 of the screen with keys, in the
            // same window.
            EXPECT_EQ(shown->size(), QSize(300, 300));
            QWidget* notice =
                test::shownWith(shown, controlShotText(texts, "ریموت به دستگاهی متصل نمی باشد",
                                                       "The remote is not connected to a device",
                                                       "The remote is not connected to a device"));
            ASSERT_TRUE(notice);
            // The English notice of the Arabic screen starts at the right as the line under it.
            test::expectLeading(shown, notice, texts);
            QWidget* select =
                test::shownWith(shown, controlShotText(texts, "انتخاب دستگاه", "Select the device",
                                                       "Select the device"));
            QWidget* choose = test::shownWith(
                shown, controlShotText(texts, "انتخاب نشده", "Not selected", "Not selected"));
            // Both widgets are looked up by the text they show, so a wrong or missing text ends
            // the check here, before the pointers are used.
            ASSERT_TRUE(select && choose);
            test::expectBefore(select, choose, texts);
            EXPECT_TRUE(choose->isEnabled());
            test::expectReadable(shown);
        });
    EXPECT_EQ(written.size(), 3);
}

TEST(RemoteControlScreenshots, TheKeyLearningDialogInEachState) {
    enum State { waiting, learned, notDefined };
    // The name becomes part of the picture's file name and of the failure trace, so it has to
    // differ between the states.
    const struct {
        State state;
        const char* name;
    } states[] = {{waiting, "waiting"}, {learned, "learned-433"}, {notDefined, "not-defined"}};
    for (const auto& s : states) {
        SCOPED_TRACE(s.name);
        // A world for each state, so that a code learned in one state is not there in the next.
        // Within a state the same world serves the shots of every language and theme.
        RemoteControlWorld world;
        // Lives outside the opening lambda, so it rises with each opening and no two learned
        // messages to this world carry the same `capturedId`: the first has 1, the second 2.
        std::int64_t captures = 0;
        // In both themes: the carrier's rings and Delete code take the theme's colours.
        const QStringList written = test::ScreenshotGallery::shootDialogThemes(
            QStringLiteral("remote-key-learning-%1").arg(QLatin1String(s.name)), kControlShotWindow,
            [&](const AppLocalizations& texts, const ThemeColors& colors, QWidget* window) {
                world.app().app.language() = texts.language();
                // The screens see the world's colours.
                world.colors = colors;
                // A reference into the world's remote. The code is cleared on every opening
                // because the world is shared by the shots of a state, and a code left from an
                // earlier shot would give the dialog a key that is already learned.
                URKey& key = world.key(0, 1, 1);
                key.data.clear();
                openDialog(
                    window,
                    new URRemoteButtonEditDialog(world.screens, world.item(), world.tv, key, {}),
                    world.colors);
                auto* dialog = test::waitForDialogWidget<URRemoteButtonEditDialog>(window);
                // Returning without a failure is enough here: the check below asserts that the
                // dialog exists.
                if (!dialog) return;
                // The learned code reaches the dialog through the item's update, not through a
                // call on the dialog. Its `freq` of 433 is what the learned case relies on when it
                // expects frequency choice 0 to be checked.
                if (s.state == learned)
                    world.item()->onUpdateItem(
                        {{"id", RemoteControlWorld::irItem()},
                         {"com", 2},
                         {"done", 1},
                         {"data",
                          {{"capturedId", ++captures}, {"freq", 433}, {"data", {1, 2, 3}}}}});
                // Cancelling while the dialog waits leads to the not defined state because the key
                // was emptied above and so has no code to fall back on.
                if (s.state == notDefined) dialog->cancelButton()->click();
            },
            [&](QWidget* shown, const AppLocalizations& texts) {
                test::expectHeader(shown, texts,
                                   controlShotText(texts, "ویرایش دستور کلید",
                                                   "Edit Button Command", "Edit Button Command"));
                EXPECT_EQ(shown->size(), QSize(300, 400));
                auto* dialog = shown->findChild<URRemoteButtonEditDialog*>();
                ASSERT_TRUE(dialog);
                test::expectReadable(shown);
                switch (s.state) {
                case waiting:
                    test::expectShows(shown,
                                      controlShotText(texts, "دکمه ریموت را فشار دهید",
                                                      "press remote key", "press remote key"));
                    // `y()` counts from a widget's parent, so this comparison holds only while the
                    // button and the prompt share one.
                    EXPECT_GT(dialog->cancelButton()->y(), dialog->prompt()->y());
                    break;
                case learned:
                    test::expectShows(shown, controlShotText(texts, "کد دستوری تعریف شده است",
                                                             "Code defined", "Code defined"));
                    // Choice 0 stands for the 433 sent in the update, and it has to be both shown
                    // and preselected.
                    EXPECT_TRUE(dialog->frequencyChoice(0)->isVisible());
                    EXPECT_TRUE(dialog->frequencyChoice(0)->isChecked());
                    test::expectShows(
                        shown, controlShotText(texts, "تست کد دستوری", "Test code", "Test code"));
                    test::expectShows(shown, controlShotText(texts, "لرن کردن مجدد", "Learn again",
                                                             "Learn again"));
                    test::expectShows(
                        shown, controlShotText(texts, "حذف کد", "Delete code", "Delete code"));
                    // Top to bottom: the choice, Test code, learn, Delete code.
                    EXPECT_LT(dialog->frequencyChoice(1)->mapTo(dialog, QPoint()).y(),
                              dialog->testButton()->y());
                    EXPECT_LT(dialog->testButton()->y(), dialog->learnButton()->y());
                    EXPECT_LT(dialog->learnButton()->y(), dialog->deleteButton()->y());
                    break;
                case notDefined:
                    test::expectShows(shown,
                                      controlShotText(texts, "کد دستوری تعریف نشده است",
                                                      "Code not defined", "Code not defined"));
                    // The same button reads "Learn again" once a code is defined and "Learn" while
                    // there is none, so its text is compared directly.
                    EXPECT_EQ(dialog->learnButton()->text(),
                              controlShotText(texts, "لرن کردن", "Learn", "Learn"));
                    // The button still exists in this state and is only hidden, since without a
                    // code there is nothing to test.
                    EXPECT_FALSE(dialog->testButton()->isVisible());
                    break;
                }
            });
        // Three languages in two themes each.
        EXPECT_EQ(written.size(), 6);
    }
}

} // namespace
} // namespace halvoro
