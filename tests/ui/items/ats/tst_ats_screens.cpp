// A transfer switch's dialog driven through its widgets: its mode buttons, the hand start after
// its confirmation, and the start attempts picked.
#include "../ItemScreens.h"
#include "core/model/items/ats/ATS.h"
#include "core/support/JsonCodec.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/ats/ATSDialog.h"
#include "ui/items/ats/ATSPresenter.h"
#include "ui/items/common/ItemRow.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/pickers/NumberPickerDialog.h"
#include "ui/toolkit/pickers/NumberWheel.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// The transfer switch's world, which the tests below drive through the dialog's real widgets,
// comparing what each press sends with the text `setting` builds. Sent packets are kept until
// `telegrams()` takes and clears them, so a check covers what was sent since the check before it,
// or since `openDialog()`, which clears them too.
struct AtsWorld : test::KindScreens<ATS, ATSDialog> {
    AtsWorld() : KindScreens(ItemTypes::ats) {}
    std::shared_ptr<ATS> ats() { return item(); }
    // The full setting as a command 2 packet. It is compared as text, so the keys must stand here
    // in the order the switch writes them. One changed value still sends all three: picking 3
    // starts gives `st` 0, `standbyTimeout` 600000 and `startCount` 3.
    std::string setting(std::int64_t st, std::int64_t standby, std::int64_t count) {
        return Json{{"id", ats()->id},
                    {"com", 2},
                    {"st", st},
                    {"standbyTimeout", standby},
                    {"startCount", count}}
            .dump();
    }
};

// Polls the application's widgets until a visible `T` turns up, and gives null when the wait runs
// out, so callers assert the result before using it. With several visible at once, the last one
// listed is returned.
template <typename T> T* waitFor() {
    T* found = nullptr;
    test::waitUntil([&found] {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* candidate = dynamic_cast<T*>(widget); candidate && candidate->isVisible())
                found = candidate;
        return found != nullptr;
    });
    return found;
}

TEST(ATSTile, TapAndLongPressAskTheStateAndOpenTheDialog) {
    AtsWorld world;
    const auto presenter = makeATSPresenter(world.context);
    // Both gestures must do the same: one state request (command 7), then the dialog.
    for (const bool longPress : {false, true}) {
        if (longPress)
            presenter->onLongClick(world.ats(), &world.over.window);
        else
            presenter->onClick(world.ats(), &world.over.window);
        const std::string stateRequest = Json{{"id", world.ats()->id}, {"com", 7}}.dump();
        EXPECT_EQ(world.telegrams(), std::vector<std::string>{stateRequest});
        auto* dialog = test::waitShown<ATSDialog>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(DialogRoute::closeEnclosing(dialog));
        // The next pass looks for a shown `ATSDialog` again and would find this one if it were
        // still visible.
        ASSERT_TRUE(test::waitUntil([] { return !test::shownWidget<ATSDialog>(); }));
    }
}

TEST(ATSDialog, ModeButtonsShowTheReportedModeAndSendTheirOwn) {
    AtsWorld world;
    auto* dialog = world.openDialog();
    const struct {
        const char* report;
        bool off, automatic;
    } cases[] = {
        {"{}", true, false}, {R"({"st": 1})", false, true}, {R"({"st": 2})", false, false}};
    // One item takes the reports in turn, so the order matters: the last leaves it in mode 2,
    // where neither button is checked, and the check of the mode after the click counts on that.
    for (const auto& c : cases) {
        world.ats()->onUpdateItem(parseJson(c.report));
        EXPECT_EQ(dialog->modeButtons()[0]->isChecked(), c.off) << c.report;
        EXPECT_EQ(dialog->modeButtons()[1]->isChecked(), c.automatic) << c.report;
    }
    // The press sends the button's own mode, 0, with the standby time and start count as they
    // were.
    QTest::mouseClick(dialog->modeButtons()[0], Qt::LeftButton);
    EXPECT_EQ(world.telegrams(), std::vector<std::string>{world.setting(0, 600000, 10)});
    EXPECT_EQ(world.ats()->mode, 2) << "the board's report changes the mode";
}

TEST(ATSDialog, RowsReadTheSettingAndTheHandStartAsksFirst) {
    AtsWorld world;
    auto* dialog = world.openDialog();
    EXPECT_EQ(test::withoutMarks(dialog->rows()[1]->text()),
              QString::fromUtf8("تعداد دفعات استارت: 10 مرتبه"));
    // 600000 ms is 10 minutes. The text is pinned on its own first, as the standby row and the
    // warning are then expected to contain it.
    const QString tenMinutes = durationText(600000, world.language);
    EXPECT_EQ(test::withoutMarks(tenMinutes), QStringLiteral("10 Minute"));
    EXPECT_EQ(test::withoutMarks(dialog->rows()[2]->text()),
              QString::fromUtf8("حداکثر زمان آماده به کار: 10 Minute"));

    QTest::mouseClick(dialog->rows()[0]->button(), Qt::LeftButton);
    auto* confirmation = waitFor<ConfirmationDialog>();
    ASSERT_NE(confirmation, nullptr);
    test::expectShows(confirmation, ATSDialog::handStartWarning(tenMinutes));
    EXPECT_TRUE(world.telegrams().empty()) << "nothing before the confirmation";
    // Closed without confirming. The single telegram expected at the end of the test also shows
    // that this sent no start command.
    DialogRoute::closeEnclosing(confirmation);

    QTest::mouseClick(dialog->rows()[1]->button(), Qt::LeftButton);
    auto* picker = waitFor<NumberPickerDialog>();
    ASSERT_NE(picker, nullptr);
    // The wheel turns by a difference, not to a value: from 10, reaching 3 is a turn of -7.
    picker->wheel()->turn(3 - picker->wheel()->value());
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    EXPECT_EQ(world.telegrams(), std::vector<std::string>{world.setting(0, 600000, 3)});
}

TEST(ATSScreens, Screenshots) {
    AtsWorld world;
    for (const std::int64_t mode : {0, 1, 2}) {
        // The mode is reported before the dialog is built, so each picture shows the buttons as
        // that mode leaves them.
        world.ats()->onUpdateItem(Json{{"st", mode}});
        test::ScreenshotGallery::shootDialog(
            QStringLiteral("ats-dialog-mode-%1").arg(mode), {1280, 800},
            [&world](const AppLocalizations& texts, QWidget* window) {
                // Set before the dialog is made, as its texts are built in the context's language.
                world.language = texts.language();
                DialogRoute::open(window, new ATSDialog(world.ats(), world.context));
            },
            [](QWidget* shown, const AppLocalizations& texts) {
                test::expectHeader(shown, texts);
                // Persian lines in every language: read from the right, the words first and
                // then the number with its unit, which reads "10 Minute" in English.
                const QString minutes = durationText(600000, texts.language());
                QWidget* standby =
                    test::shownWith(shown, QString::fromUtf8("حداکثر زمان آماده به کار"));
                test::expectShows(shown, minutes);
                test::expectDrawnLeftOf(standby, minutes, QString::fromUtf8("حداکثر"));
                QWidget* starts = test::shownWith(shown, QString::fromUtf8("تعداد دفعات استارت"));
                // The two checks together fix the whole line from left to right: the unit, then
                // 10, then the words.
                test::expectDrawnLeftOf(starts, QString::fromUtf8("مرتبه"), QStringLiteral("10"));
                test::expectDrawnLeftOf(starts, QStringLiteral("10"), QString::fromUtf8("استارت"));
            });
    }
}

} // namespace
} // namespace halvoro
