/*
 * Photographs the IR brand dialogs in the app's languages and checks what each picture shows. A
 * test hands the gallery two callbacks: the first sets the world's language, opens the dialog over
 * the given window and feeds it any replies it needs, and the second inspects the dialog once it
 * is shown. The world stands outside the callbacks, so the pictures of one gallery call share its
 * item and its server. Tests that use shootDialogThemes also get the colours for each picture and
 * must build the dialog from world.screensIn(theme), not from world.screens.
 */
#include "IrDbWorld.h"
#include "ui/remote/irdb/IRACBrandEditor.h"
#include "ui/remote/irdb/IRACBrandLearner.h"
#include "ui/remote/irdb/IRBrandTesterDialog.h"
#include "ui/remote/irdb/IRRemoteBrandSelectorDialog.h"
#include "ui/toolkit/UiText.h"

#include <QDateTime>
#include <QTabBar>
#include <QTimeZone>

namespace halvoro {
namespace {

using test::ScreenshotGallery;

// All the dialogs here are shot at this size, and the brand selector is expected to fit three
// columns into it.
constexpr QSize kIrDbWindow{900, 800};

// Four brands are used because three fill the first row, so the fourth proves that the grid wraps.
TEST(IrDatabaseScreenshots, TheBrandSelector) {
    test::IrDbWorld world("admin");
    ScreenshotGallery::shootDialog(
        QStringLiteral("ir-brand-selector"), kIrDbWindow,
        [&](const AppLocalizations& texts, QWidget* window) {
            // The language is set before the dialog is built, so that its texts match the ones the
            // second callback looks up through texts.language().
            world.language = texts.language();
            DialogRoute::open(window, new IRRemoteBrandSelectorDialog(world.screens, 9, {}));
            world.answer("/api/remotes/getBrands",
                         test::IrDbWorld::ok("brands", R"([{"id": 1, "name": "Pardis"},
                             {"id": 2, "name": "Kavir"}, {"id": 3, "name": "Borna"},
                             {"id": 4, "name": "Tabesh"}])"));
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            // textIn() takes the Persian, the English and the Arabic text in that order. Where the
            // last two are the same, the dialog is expected to show English in Arabic too.
            const QString title =
                textIn(texts.language(), "انتخاب برند", "Select brand", "Select brand");
            test::expectHeader(shown, texts, title);
            // The gallery hands the dialog over as a plain QWidget. The cast gives null for
            // another type, and the assertion then leaves the callback before the pointer is used.
            auto* selector = dynamic_cast<IRRemoteBrandSelectorDialog*>(shown);
            ASSERT_NE(selector, nullptr);
            EXPECT_EQ(selector->columns(), 3);
            test::expectShows(shown,
                              textIn(texts.language(), "افزودن برند", "Add brand", "Add brand"));
            for (const char* brand : {"Pardis", "Kavir", "Borna", "Tabesh"})
                test::expectShows(shown, QString::fromLatin1(brand));
            // The first brand stands where a line starts, the fourth on the second row.
            test::expectLeading(shown, selector->tiles()[0], texts);
            // expectBefore() is given the texts because "before" depends on the reading direction:
            // left in English, right in Persian and Arabic.
            test::expectBefore(selector->tiles()[0], selector->tiles()[1], texts);
            // Both tiles are mapped into the dialog's coordinates, so their heights can be
            // compared whatever their parents are.
            EXPECT_GT(selector->tiles()[3]->mapTo(shown, QPoint()).y(),
                      selector->tiles()[0]->mapTo(shown, QPoint()).y());
        });
}

TEST(IrDatabaseScreenshots, TheBrandTesterOfAFrameOpenForEditing) {
    test::IrDbWorld world("admin");
    // The access ends one hour (3,600,000 ms) after the world's own clock, so it is still open
    // whenever the test runs. It is written in UTC, so the machine's time zone does not matter.
    const std::string until =
        QDateTime::fromMSecsSinceEpoch(world.app().clock().nowMs() + 3'600'000, QTimeZone::utc())
            .toString(Qt::ISODate)
            .toStdString();
    ScreenshotGallery::shootDialogThemes(
        QStringLiteral("ir-brand-tester"), kIrDbWindow,
        [&](const AppLocalizations& texts, const ThemeColors& theme, QWidget* window) {
            world.language = texts.language();
            DialogRoute::open(window, new IRBrandTesterDialog(
                                          world.screensIn(theme),
                                          Json{{"id", 40}, {"name", "Pardis"}, {"device_id", 9}},
                                          world.item(), {}));
            // Two frames make the counter read 1 of 2. The only test code belongs to frame 5, the
            // one shown first, so that frame has a power button.
            Json reply = parseJson(R"({"msg": "ok",
                "frames": [{"id": 5, "name": "PR-100"}, {"id": 8, "name": "PR-200"}],
                "testButtons": [{"frame_id": 5, "name": "Power", "data": "1", "frequency": 38000}]})");
            // The end of the access is worked out at run time, so it is added after the fixed text
            // is parsed. Only the first frame gets one.
            reply["frames"][0]["edit_access_exp_at"] = until;
            world.answer("/api/remotes/getFrames", reply);
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            const Language language = texts.language();
            // The title is expected in Persian in every language, with its two spaces, and so is
            // the counter below.
            test::expectHeader(shown, texts, QStringLiteral("تست  Pardis"));
            auto* tester = dynamic_cast<IRBrandTesterDialog*>(shown);
            ASSERT_NE(tester, nullptr);
            test::expectShows(shown, QStringLiteral("1 از 2"));
            // Read from the right: the frame's number stands right of the count.
            test::expectDrawnLeftOf(tester->counter(), QStringLiteral("2"), QStringLiteral("1"));
            test::expectShows(shown, QStringLiteral("PR-100"));
            test::expectShows(shown, textIn(language, "ویرایش", "Edit", "يحرر"));
            test::expectShows(shown, textIn(language, "عمل کرد", "Worked", "Worked"));
            test::expectShows(shown, textIn(language, "عمل نکرد", "Not Worked", "Not Worked"));
            // With the access open, the frame can be edited and the access can be switched off,
            // but it cannot be switched on again.
            EXPECT_TRUE(tester->editButton()->isEnabled());
            EXPECT_FALSE(tester->activeAccessButton()->isEnabled());
            EXPECT_TRUE(tester->disabledAccessButton()->isEnabled());
            ASSERT_NE(tester->powerButton(), nullptr);
            // "Worked" comes first in the reading order, the frame's name before "Edit".
            test::expectBefore(tester->workedButton(), tester->notWorkedButton(), texts);
            test::expectBefore(tester->frameButton(), tester->editButton(), texts);
            test::expectReadable(shown);
        });
}

TEST(IrDatabaseScreenshots, TheAcCodeEditor) {
    test::IrDbWorld world("employee");
    ScreenshotGallery::shootDialogThemes(
        QStringLiteral("ir-ac-editor"), kIrDbWindow,
        [&](const AppLocalizations& texts, const ThemeColors& theme, QWidget* window) {
            world.language = texts.language();
            // The list is made anew for each picture, so nothing an editor does to the shared
            // buttons reaches the next one.
            auto buttons = std::make_shared<std::vector<Json>>(
                parseJson(R"([{"id": 1, "name": "Power", "data": "1"},
                              {"id": 2, "name": "f_c_a_16", "data": "2"},
                              {"id": 3, "name": "f_h_2_20", "data": "3"}])")
                    .get<std::vector<Json>>());
            DialogRoute::open(
                window, new IRACBrandEditor(world.screensIn(theme), 31, world.item(), buttons, {}));
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            const Language language = texts.language();
            test::expectHeader(shown, texts,
                               textIn(language, "ویرایشگر کولر گازی", "AC Editor", "AC Editor"));
            auto* editor = dynamic_cast<IRACBrandEditor*>(shown);
            ASSERT_NE(editor, nullptr);
            test::expectShows(shown, textIn(language, "خاموش کردن ریموت", "Turn off the remote",
                                            "Turn off the remote"));
            test::expectShows(shown, textIn(language, "چرخش", "Rotate", "Rotate"));
            // The first tab is swing off and the second swing on, matching the false and true that
            // fanButton() takes first.
            EXPECT_EQ(editor->swingTabs()->tabText(0), textIn(language, "خاموش", "off", "ايقاف"));
            EXPECT_EQ(editor->swingTabs()->tabText(1), textIn(language, "روشن", "on", "على"));
            // The mode names are expected in English whatever the language.
            for (const char* mode : {"Cool", "Dry", "Fan", "Heat"})
                test::expectShows(shown, QString::fromLatin1(mode));
            EXPECT_NE(editor->deletePowerButton(), nullptr);
            // "f_c_a_16" is swing off, cool, automatic fan. A code for one temperature out of the
            // range is enough to mark that fan button as learned.
            EXPECT_TRUE(editor->fanButton(false, ACMode::cool, ACFan::automatic)
                            ->property("learned")
                            .toBool());
            // Fan speeds read left to right in every language.
            EXPECT_LT(
                editor->fanButton(false, ACMode::cool, ACFan::automatic)
                    ->mapTo(shown, QPoint())
                    .x(),
                editor->fanButton(false, ACMode::cool, ACFan::three)->mapTo(shown, QPoint()).x());
            test::expectReadable(shown);
        });
}

TEST(IrDatabaseScreenshots, TheLearnerBeforeAndAfterTheStart) {
    // Each state gets its own world, so the codes captured in the second run cannot touch the
    // pictures of the first.
    for (const bool started : {false, true}) {
        test::IrDbWorld world("employee");
        ScreenshotGallery::shootDialog(
            started ? QStringLiteral("ir-ac-learner-learning") : QStringLiteral("ir-ac-learner"),
            kIrDbWindow,
            [&](const AppLocalizations& texts, QWidget* window) {
                world.language = texts.language();
                // The pointer is kept because the start button is pressed only after the dialog is
                // open.
                auto* learner = new IRACBrandLearner(world.screens, false, ACMode::cool, ACFan::two,
                                                     world.item(), {});
                DialogRoute::open(window, learner);
                // Without the start, the dialog is left as it opens, with the prompt for the first
                // temperature.
                if (!started) return;
                QTest::mouseClick(learner->startButton(), Qt::LeftButton);
                // Static, so that the ids go on rising from picture to picture. The pictures share
                // one item, and no two captures reported to it carry the same id.
                static std::int64_t captured = 0;
                // Four captures stand for 16, 17, 18 and 19 degrees. In the JSON, {t, 1} starts
                // with a number and so becomes an array such as [16, 1], while the pairs that
                // start with a text become keys and values.
                for (int t = 16; t < 20; ++t)
                    world.item()->onUpdateItem(
                        Json{{"com", 2},
                             {"done", 1},
                             {"data", {{"capturedId", ++captured}, {"data", {t, 1}}}}});
            },
            [started](QWidget* shown, const AppLocalizations& texts) {
                const Language language = texts.language();
                test::expectHeader(
                    shown, texts,
                    textIn(language, "لرن کردن دما", "Learn temperature", "Learn temperature"));
                auto* learner = dynamic_cast<IRACBrandLearner*>(shown);
                ASSERT_NE(learner, nullptr);
                // Only Persian has its own text for these two steps; the other languages show the
                // English one.
                const bool persian = language == Language::Persian;
                test::expectShows(shown, persian ? QStringLiteral("مد را روی Cool تنظیم کنید")
                                                 : QStringLiteral("set mode to Cool"));
                test::expectShows(shown, persian ? QStringLiteral("فن را روی 2 تنظیم کنید")
                                                 : QStringLiteral("set fan to 2"));
                if (started) {
                    // The learner starts at 16 and moves up one degree for each code, so after
                    // four codes it waits for 20.
                    EXPECT_EQ(learner->learning().temperature(), 20);
                    test::expectShows(
                        shown, textIn(language, "دما را به آرامی بالا ببرید تا به عدد 32 برسید",
                                      "Raise the temperature slowly until it reaches 32",
                                      "Raise the temperature slowly until it reaches 32"));
                    test::expectShows(shown,
                                      textIn(language, "شروع مجدد", "Start again", "Start again"));
                } else {
                    test::expectShows(shown, textIn(language, "شروع", "Start", "Start"));
                    // Only the number is looked for, so the check holds in every language however
                    // the prompt is worded.
                    EXPECT_NE(learner->prompt()->text().indexOf(QStringLiteral("16")), -1);
                }
            });
    }
}

} // namespace
} // namespace halvoro
