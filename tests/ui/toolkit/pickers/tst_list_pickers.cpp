/*
 * Checks the dialogs that choose a number on a wheel or an entry from a list. The tests open a
 * form over a window, act on it with drags and clicks, and compare what its callback received;
 * Answers records whether the dialog had closed by then. Others measure the list entries, which
 * needs the opening transition to be over first, since sizes change until then. The last test
 * takes screenshots of both dialogs.
 */
#include "../DialogWindow.h"
#include "../PointerDrag.h"
#include "testkit/EventLoopWait.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/pickers/NumberPickerDialog.h"
#include "ui/toolkit/pickers/NumberWheel.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace halvoro {
namespace {

const AppLocalizations kListPickersEnglish(Language::English);

using test::Answers;

// The wheel starts at its maximum, so the place after 10 is empty. One value in the list at the
// end means the numbers passed on the way down were not reported, just the one standing when OK
// was clicked.
TEST(NumberPickerDialog, TurningDownToFourAndOkReportsFourOnce) {
    const auto window = test::dialogWindow();
    Answers answers;
    std::vector<int> values;
    auto* form = new NumberPickerDialog({.title = QString::fromUtf8("تعداد دفعات استارت"),
                                         .value = 10,
                                         .min = 1,
                                         .max = 10,
                                         .onSelect =
                                             [&](int v) {
                                                 values.push_back(v);
                                                 answers.heard();
                                             }},
                                        kListPickersEnglish);
    answers.dialog = openDialog(window.get(), form, test::darkColors());
    EXPECT_EQ(form->wheel()->shown(), (std::array<std::optional<int>, 3>{9, 10, std::nullopt}));
    // The drag covers 300 pixels at 50 a step, so six steps: 10 - 6 = 4.
    test::drag(form->wheel(), QPointF(50, 10), QPointF(50, 10 + 6 * 50)); // down: smaller
    QTest::mouseClick(form->okButton(), Qt::LeftButton);
    EXPECT_EQ(values, std::vector<int>{4});
    EXPECT_EQ(answers.closedFirst, std::vector<bool>{true});
}

// Both forms count into the same variable, so a single answer from either of them fails the test.
TEST(ChoiceDialogs, ClosingWithoutOkAnswersNothing) {
    const auto window = test::dialogWindow();
    int answers = 0;
    const std::vector<DialogForm*> forms = {
        new NumberPickerDialog({.title = "x", .onSelect = [&](int) { ++answers; }},
                               kListPickersEnglish),
        new PickerDialog<int>(
            "x", {1, 2}, [](const int& i) { return QString::number(i); },
            [&](const int&) { ++answers; }),
    };
    // openDialog returns the route, which is rejected straight away without touching the form.
    for (DialogForm* form : forms)
        openDialog(window.get(), form, test::darkColors())->reject();
    EXPECT_EQ(answers, 0);
}

// Half the width and four fifths of the height, at most 300 by 500. At 400 by 500 that is 200 by
// 400; at 1920 by 1080 the results 960 and 864 are both cut to the limits.
TEST(PickerDialog, SizeFollowsTheScreenUpToItsLimits) {
    // With an empty list there is no entry to name or pick, so the functions may be left empty.
    PickerDialog<int> form("x", {}, {}, {});
    EXPECT_EQ(form.dialogSize({1920, 1080}), QSizeF(300, 500));
    EXPECT_EQ(form.dialogSize({400, 500}), QSizeF(200, 400));
    EXPECT_TRUE(form.entries().empty());
}

TEST(PickerDialog, PressingAnEntryClosesThenPicksIt) {
    const auto window = test::dialogWindow();
    // A type known to this test alone: the dialog learns the entry's text from the function it is
    // given and hands the chosen Room itself back, from which the id is read.
    struct Room {
        int id;
        QString name;
    };
    Answers answers;
    std::vector<int> picked;
    auto* form = new PickerDialog<Room>(
        "Region", {{4, "Hall"}, {9, "A kitchen with a rather long name that cannot fit"}},
        [](const Room& r) { return r.name; },
        [&](const Room& r) {
            picked.push_back(r.id);
            answers.heard();
        });
    answers.dialog = openDialog(window.get(), form, test::darkColors());
    // Fixes the width the entries are measured against, whatever size the dialog opened with.
    answers.dialog->resize(300, 500);
    // Lets the layout and the font fitting catch up with the new size before they are measured.
    QApplication::processEvents();
    ASSERT_EQ(form->entries().size(), 2u);
    EXPECT_EQ(form->entries()[0]->label()->shownFont().pixelSize(), 20);
    // The short name keeps the full 20 pixels, while the long one has to shrink to fit the same
    // width.
    EXPECT_LT(form->entries()[1]->label()->shownFont().pixelSize(), 20);
    // An entry is five times as wide as high. Dividing the width by 5 in whole pixels can lose up
    // to 4, hence the tolerance.
    EXPECT_NEAR(form->entries()[0]->width(), 5 * form->entries()[0]->height(), 5);
    QTest::mouseClick(form->entries()[1], Qt::LeftButton);
    EXPECT_EQ(picked, std::vector<int>{9});
    EXPECT_EQ(answers.closedFirst, std::vector<bool>{true});
}

TEST(PickerDialog, EachEntryHasRoomForItsLabelWhenOpenedOverAWindow) {
    const auto window = test::dialogWindow();
    auto* form = new PickerDialog<QString>("Language", {"English", QString::fromUtf8("فارسی")},
                                           [](const QString& s) { return s; }, {});
    DialogRoute* route = openDialog(window.get(), form, test::darkColors());
    // The wait may run out, and then the sizes below would be taken in the middle of the
    // transition, so the test stops here.
    ASSERT_TRUE(test::waitUntil([&] { return !route->transitionRunning(); }));
    for (PickerEntry* entry : form->entries()) {
        const FittedLabel* label = entry->label();
        // The label must be at least one line high in the font it shows. The Persian name is in
        // the list so that a second script is measured too.
        EXPECT_GE(label->height(), QFontMetrics(label->shownFont()).height())
            << label->text().toStdString();
        EXPECT_EQ(label->shownFont().pixelSize(), 20);
        EXPECT_TRUE(entry->rect().contains(label->geometry()));
    }
}

// A list just taller than the dialog shows its scroll bar once; the entries keep one height
// instead of shrinking and growing with the bar without end.
TEST(PickerDialog, AListTallerThanTheDialogSettlesWithItsScrollBar) {
    const auto window = test::dialogWindow();
    // Ten entries overflow the dialog: in a scroll area 300 wide each would be (300 - 20) / 5 = 56
    // high, 560 together, against a height limit of 500.
    auto* form =
        new PickerDialog<int>("Minutes", {0, 1, 2, 3, 5, 10, 15, 20, 25, 30},
                              [](const int& minutes) { return QString::number(minutes); }, {});
    DialogRoute* route = openDialog(window.get(), form, test::darkColors());
    ASSERT_TRUE(test::waitUntil([&] { return !route->transitionRunning(); }));
    auto* scroll = form->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    const int height = form->entries().front()->height();
    for (PickerEntry* entry : form->entries())
        EXPECT_EQ(entry->height(), height);
    // The height comes from the width of the whole scroll area less a fixed 20, not from the
    // viewport. The viewport narrows when the bar appears, and entries sized by it would shrink,
    // drop the bar and grow again.
    EXPECT_EQ(height, (scroll->width() - 20) / 5);
}

TEST(Screenshots, ListPickers) {
    using test::ScreenshotGallery;
    ScreenshotGallery::shootDialog(
        "numberpicker", {1280, 800},
        [](const AppLocalizations& texts, QWidget* window) {
            // No onSelect is set, as nothing is confirmed while the shot is taken.
            openDialog(window,
                       new NumberPickerDialog({.title = QString::fromUtf8("تعداد دفعات استارت"),
                                               .value = 3,
                                               .min = 1,
                                               .max = 10},
                                              texts),
                       test::darkColors());
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectMirrored(shown, texts);
            test::expectShows(shown, QString::fromUtf8("تعداد دفعات استارت"));
            test::expectShows(shown, texts.pickerOk());
        });
    ScreenshotGallery::shootDialog(
        "listpicker", {1280, 800},
        [](const AppLocalizations&, QWidget* window) {
            openDialog(window,
                       new PickerDialog<QString>("Language",
                                                 {"English", QString::fromUtf8("فارسی")},
                                                 [](const QString& s) { return s; }, {}),
                       test::darkColors());
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            // The title and the entries are fixed strings here, so they are expected unchanged in
            // whichever language the shot uses.
            test::expectHeader(shown, texts, QStringLiteral("Language"));
            test::expectShows(shown, QStringLiteral("English"));
            test::expectShows(shown, QString::fromUtf8("فارسی"));
        });
}

} // namespace
} // namespace halvoro
