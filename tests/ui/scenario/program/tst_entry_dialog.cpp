// The contract every condition and action dialog keeps: the record edited in place, done
// closing the dialog before handing that same record back, only while done is shown, and the
// frame's close button handing nothing back.
#include "../../toolkit/DialogWindow.h"
#include "ProgramWorld.h"
#include "core/model/scenario/program/ProgramKinds.h"
#include "core/model/scenario/program/SmartScenarioCondition.h"
#include "core/model/scenario/program/Then.h"
#include "ui/scenario/program/ConditionDialog.h"
#include "ui/scenario/program/ThenDialog.h"

#include <QAbstractButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// A kind whose done shows once its record has a code above 1, and which writes a delay of 5
// only on confirmation.
class CodeDialog : public ConditionDialog {
public:
    CodeDialog(SmartScenarioCondition& condition, Parts parts)
        : ConditionDialog(condition, std::move(parts), new QWidget, {}) {
        // Called here as well as by whatever the base does: while ConditionDialog is being
        // constructed, a virtual call does not reach this class's doneShown(), so the code rule
        // can count only from this point on.
        refreshDone();
    }
    QSizeF dialogSize(QSizeF) const override { return {400, 300}; }
    void setCode(std::int64_t code) {
        // The write goes into the caller's record itself, and done is worked out again right after
        // it: code 2 satisfies doneShown(), code 1 does not.
        condition().type = code;
        refreshDone();
    }

protected:
    bool doneShown() const override { return condition().type > 1; }
};

class DelayDialog : public ThenDialog {
public:
    DelayDialog(Then& then, Parts parts) : ThenDialog(then, std::move(parts), new QWidget, {}) {}
    QSizeF dialogSize(QSizeF) const override { return {400, 300}; }

protected:
    // The 5 marks a confirmation: the second test looks for it in the record to tell a press of
    // done from a plain close.
    bool confirming() override {
        then().delay = 5;
        return true;
    }
};

TEST(EntryDialog, DoneClosesFirstThenHandsTheSameRecordBackOnlyWhileShown) {
    test::ProgramWorld world;
    auto record = program_kinds::conditionKinds[0].make(nullptr);
    test::DialogOverWindow over{QSize(1280, 800)};
    std::vector<SmartScenarioCondition*> handed;
    test::Answers answers;
    auto* dialog = new CodeDialog(
        *record, {world.context, world.buildingPtr(), true, [&](SmartScenarioCondition& changed) {
                      handed.push_back(&changed);
                      answers.heard();
                  }});
    over.open(dialog);
    // Set before anything can confirm, because heard() runs inside the hand-back and closedFirst
    // is judged from what it noted there.
    answers.dialog = over.route;
    EXPECT_TRUE(dialog->trigger());
    EXPECT_TRUE(dialog->doneButton()->isHidden()) << "no done before the record is complete";
    // A hidden button cannot be clicked, so confirm() is called directly: the rule has to hold
    // there too, not just in the button's visibility. Pending events run before the checks so that
    // a delayed hand-back would be caught.
    dialog->confirm();
    test::runPending();
    EXPECT_TRUE(handed.empty());
    EXPECT_TRUE(over.routeShowing());

    dialog->setCode(2);
    ASSERT_FALSE(dialog->doneButton()->isHidden());
    QTest::mouseClick(dialog->doneButton(), Qt::LeftButton);
    ASSERT_TRUE(over.closed());
    ASSERT_TRUE(test::waitUntil([&] { return !handed.empty(); }));
    // Compares addresses against a vector of one, so a copy with equal fields or a second
    // hand-back would fail alike.
    EXPECT_EQ(handed, std::vector{record.get()}) << "the record itself, not a copy";
    EXPECT_EQ(answers.closedFirst, std::vector{true});
}

TEST(EntryDialog, TheFramesCloseButtonHandsNothingBackAndKeepsWhatWasWritten) {
    test::ProgramWorld world;
    auto record = program_kinds::actionKinds[0].make(nullptr);
    // Declared outside the inner block because the callback captures it by reference and pending
    // events run after that block's window is gone.
    int handed = 0;
    {
        test::DialogOverWindow over{QSize(1280, 800)};
        auto* dialog = new DelayDialog(
            *record, {world.context, world.buildingPtr(), {}, [&](Then&) { ++handed; }});
        over.open(dialog);
        // Plays an edit made while the dialog is open. 3 differs from the 5 of confirming(), so
        // the check after closing tells a kept edit from a confirmed one.
        record->delay = 3;
        QTest::mouseClick(dialog->header()->closeButton(), Qt::LeftButton);
        ASSERT_TRUE(over.closed());
    }
    test::runPending();
    EXPECT_EQ(handed, 0);
    EXPECT_EQ(record->delay, 3);

    test::DialogOverWindow over{QSize(1280, 800)};
    auto* dialog = new DelayDialog(
        *record, {world.context, world.buildingPtr(), {}, [&](Then&) { ++handed; }});
    over.open(dialog);
    QTest::mouseClick(dialog->doneButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return handed == 1; }));
    EXPECT_EQ(record->delay, 5) << "what the kind writes on confirmation";
}

} // namespace
} // namespace halvoro
