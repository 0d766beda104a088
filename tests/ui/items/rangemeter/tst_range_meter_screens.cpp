// A distance sensor's dialog driven through its widgets: its own copy until the first report,
// its poll while it shows, what each control sends, and a drag that holds reports off.
#include "../ItemScreens.h"
#include "core/model/items/rangemeter/RangeMeter.h"
#include "core/model/time/Time.h"
#include "core/support/JsonCodec.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/rangemeter/RangeMeterDialog.h"
#include "ui/toolkit/controls/RangeSlider.h"
#include "ui/toolkit/controls/ToggleSwitch.h"
#include "ui/toolkit/frames/DialogHeader.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// The world these tests share: one range meter, the dialog opened on it, and the two telegrams the
// dialog is expected to send. A test feeds board reports to the item with onUpdateItem, works the
// dialog's widgets and compares telegrams() with the built texts. Reading telegrams() also takes
// them away, so each comparison covers what was sent since the one before.
struct RangeMeterWorld : test::KindScreens<RangeMeter, RangeMeterDialog> {
    RangeMeterWorld() : KindScreens(ItemTypes::rangeMeter) {}
    std::shared_ptr<RangeMeter> meter() { return item(); }
    // Joined as text, so the comparison covers the order of the keys too. The argument is a list
    // of members without braces: "min":20 gives {"id":N,"com":1,"min":20}, with N the meter's id.
    std::string options(const char* keys) {
        return R"({"id":)" + std::to_string(meter()->id) + R"(,"com":1,)" + keys + "}";
    }
    std::string stateRequest() { return Json{{"id", meter()->id}, {"com", 7}}.dump(); }
};

TEST(RangeMeterDialog, ShowsItsOwnCopyUntilTheFirstReport) {
    RangeMeterWorld world;
    // Both values are the opposite of what the dialog starts with, so a dialog that read the meter
    // on opening would fail the checks below.
    world.meter()->autoDistance = true;
    world.meter()->output = false;
    auto* dialog = world.openDialog();
    EXPECT_FALSE(dialog->automatic()->isChecked());
    EXPECT_TRUE(dialog->output()->isChecked());
    EXPECT_EQ(dialog->outputStatus()->text(), "Output enabled");
    EXPECT_TRUE(dialog->windowCard()->isVisible());
    EXPECT_EQ(dialog->minimum()->text(), "minimum 1.0 centimeter");
    EXPECT_EQ(dialog->maximum()->text(), "maximum 100.0 centimeter");

    // The report has no "auto" key, so the tick expected below can come only from the autoDistance
    // set on the meter before the dialog opened.
    world.meter()->onUpdateItem(
        parseJson(R"({"distance": 123, "min": 20, "max": 300, "output": true, "timeout": 90000})"));
    EXPECT_EQ(dialog->distance()->text(), "123.0");
    EXPECT_TRUE(dialog->automatic()->isChecked()) << "the report brings the meter's own";
    EXPECT_FALSE(dialog->windowCard()->isVisible()) << "no window while automatic";
    // The delay is formatted by the same Time code the app has, so this checks that the 90000 ms
    // reach the label, not how a duration is worded.
    EXPECT_EQ(dialog->outputStatus()->text(),
              QStringLiteral("Output enabled with %1 delay")
                  .arg(QString::fromStdString(
                      Time(TimeParts{.milliseconds = 90000})
                          .getTimeString({}, AppLocalizations(Language::English)))));
}

TEST(RangeMeterDialog, EachControlSendsTheWholeSetAndShowsTheBoardsAnswer) {
    RangeMeterWorld world;
    auto* dialog = world.openDialog();
    // The values differ from the dialog's start values of 1 and 100, so the telegram below proves
    // that it sends the reported ones.
    world.meter()->onUpdateItem(
        parseJson(R"({"min": 20, "max": 300, "auto": true, "output": true, "timeout": 0})"));
    QTest::mouseClick(dialog->automatic(), Qt::LeftButton);
    EXPECT_EQ(world.telegrams(),
              std::vector<std::string>{
                  world.options(R"("min":20,"max":300,"auto":false,"output":true,"timeout":0)")});
    EXPECT_TRUE(dialog->automatic()->isChecked()) << "until the board says otherwise";
    EXPECT_FALSE(dialog->windowCard()->isVisible());
    // A report may carry a single key. The rest stays as it was: the next telegram still has 20
    // and 300 beside the new "auto".
    world.meter()->onUpdateItem(parseJson(R"({"auto": false})"));
    EXPECT_TRUE(dialog->windowCard()->isVisible());

    QTest::mouseClick(dialog->output(), Qt::LeftButton);
    EXPECT_EQ(world.telegrams(),
              std::vector<std::string>{
                  world.options(R"("min":20,"max":300,"auto":false,"output":false,"timeout":0)")});
}

TEST(RangeMeterDialog, PollsEverySecondWhileShownExceptDuringADrag) {
    RangeMeterWorld world;
    world.items.app.clock.advance(5000);
    EXPECT_TRUE(world.telegrams().empty()) << "no meter is polled while no dialog shows";
    auto* dialog = world.openDialog();
    // One second on the test clock is one poll, so exactly one request is expected.
    world.items.app.clock.advance(1000);
    EXPECT_EQ(world.telegrams(), std::vector<std::string>{world.stateRequest()});

    RangeSlider* slider = dialog->slider();
    // The lower handle stands at 1, the start minimum, so the press takes hold of that handle and
    // not of the upper one at 100.
    QTest::mousePress(slider, Qt::LeftButton, {}, slider->handleAt(1).toPoint());
    QTest::mouseMove(slider, slider->handleAt(50).toPoint());
    // The mouse works in whole pixels, so the value may land one beside 50. The later checks
    // compare with the value actually reached.
    const int dragged = slider->lower();
    EXPECT_NEAR(dragged, 50, 1);
    EXPECT_EQ(dialog->settings().min, dragged);
    EXPECT_EQ(dialog->minimum()->text(), QStringLiteral("minimum %1.0 centimeter").arg(dragged));
    // Both ends are in the report, and neither may get through: the telegram sent on release still
    // has 100 as its maximum, not 80.
    world.meter()->onUpdateItem(parseJson(R"({"min": 5, "max": 80})"));
    EXPECT_EQ(dialog->settings().min, dragged) << "a report during the drag leaves the slider";
    // Time for three polls, had the drag not held them back.
    world.items.app.clock.advance(3000);
    EXPECT_TRUE(world.telegrams().empty()) << "the poll waits for the drag";
    // Released where the handle already stands, so that letting go does not move it again.
    QTest::mouseRelease(slider, Qt::LeftButton, {}, slider->handleAt(dragged).toPoint());
    // Exactly one telegram: the moves sent nothing, and the release sends the full set.
    EXPECT_EQ(world.telegrams(), std::vector<std::string>{world.options(
                                     (R"("min":)" + std::to_string(dragged) +
                                      R"(,"max":100,"auto":false,"output":true,"timeout":0)")
                                         .c_str())});
    world.meter()->onUpdateItem(parseJson(R"({"min": 60, "max": 90})"));
    EXPECT_EQ(slider->upper(), 90) << "the next report after the release moves it";

    DialogRoute::closeEnclosing(dialog);
    // The dialog must be gone before the clock moves on, or a poll still running would be counted
    // below.
    ASSERT_TRUE(test::waitUntil([] { return !test::shownWidget<RangeMeterDialog>(); }));
    world.items.app.clock.advance(5000);
    EXPECT_TRUE(world.telegrams().empty()) << "closing stops the poll";
}

TEST(RangeMeterScreens, Screenshots) {
    RangeMeterWorld world;
    const struct {
        const char* name;
        const char* report;
    } states[] = {
        {"window", R"({"distance": 87, "min": 30, "max": 250, "auto": false, "output": true,
                       "timeout": 90000})"},
        {"automatic", R"({"distance": 142, "auto": true, "output": false})"},
    };
    for (const auto& state : states) {
        world.meter()->onUpdateItem(parseJson(state.report));
        test::ScreenshotGallery::shootDialog(
            QStringLiteral("range-meter-dialog-%1").arg(state.name), {1280, 800},
            [&world](const AppLocalizations& texts, QWidget* window) {
                // Set before the dialog is built, so that its texts come out in the language of
                // this picture.
                world.language = texts.language();
                auto* dialog = new RangeMeterDialog(world.meter(), world.context);
                DialogRoute::open(window, dialog);
                // The report reached the meter before this dialog existed, and a new dialog shows
                // its own start values until an update comes. Without this call the picture would
                // show those instead of the state above.
                world.meter()->updateViews();
            },
            [](QWidget* shown, const AppLocalizations& texts) {
                test::expectHeader(shown, texts, QStringLiteral("rangeMeter item"));
            });
    }
}

} // namespace
} // namespace halvoro
