// The item and key condition dialogs: one item chosen region by region and its state, written
// into the record as the user works; done by each kind's rule; the not-changed-within control for
// a trigger only.
#include "EntryDialogWorld.h"
#include "core/model/layout/Region.h"
#include "core/model/scenario/program/conditions/InputCondition.h"
#include "core/model/scenario/program/conditions/ItemCondition.h"
#include "core/model/scenario/program/conditions/KeyCondition.h"
#include "ui/scenario/program/NotChangeInCertainTimeWidget.h"
#include "ui/scenario/program/conditions/InputConditionDialog.h"
#include "ui/scenario/program/conditions/ItemConditionDialog.h"
#include "ui/scenario/program/conditions/KeyConditionDialog.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/ToggleSwitch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::EntryDialogWorld;

// Keeps the order of the rows, so comparing the result with a list checks which items are shown
// and their order in one go.
std::vector<std::string> rowNames(const ChoiceRows& rows) {
    std::vector<std::string> names;
    for (const ChoiceRow& row : rows.rows())
        names.push_back(row.name->text().toStdString());
    return names;
}

// Returns a reference into the rows themselves, so the tests look a row up again for each step
// instead of keeping one across a change of region. A missing item throws, which fails the test at
// once rather than letting it read a row that is not there.
const ChoiceRow& rowOf(const ChoiceRows& rows, std::int64_t id) {
    for (const ChoiceRow& row : rows.rows())
        if (row.item->id == id) return row;
    throw std::logic_error("no row of that item");
}

TEST(ItemConditionDialog, TickingChoosesOneItemWhoseSwitchAloneSetsTheState) {
    EntryDialogWorld world;
    ItemCondition record;
    // Declared after the record because locals are destroyed in reverse order: the dialog edits
    // the record in place, so the record has to outlive the opened entry. The other tests keep the
    // same order.
    test::OpenedEntry opened(world);
    auto* dialog = opened.condition<ItemConditionDialog>(record, false);
    ASSERT_TRUE(dialog);
    ChoiceRows& rows = *dialog->choice();
    EXPECT_EQ(rows.selectedRegion()->id, EntryDialogWorld::kHall) << "the building's first region";
    EXPECT_EQ(rows.regionSelector()->count(), 5) << "every region, also those without items";
    // The hall's switchable items, in item order.
    EXPECT_EQ(rowNames(rows),
              (std::vector<std::string>{"swLight item", "dimLight item", "rgbLight item",
                                        "fan item", "newLight item"}));
    for (const ChoiceRow& row : rows.rows()) {
        EXPECT_FALSE(row.box->isChecked());
        EXPECT_FALSE(row.stateSwitch->isEnabled());
        EXPECT_FALSE(row.stateSwitch->isChecked());
    }
    EXPECT_TRUE(dialog->doneButton()->isHidden()) << "no item chosen yet";
    EXPECT_EQ(dialog->notChanged(), nullptr) << "a condition has no not-changed-within control";

    const std::int64_t dimmer = EntryDialogWorld::idOf(ItemTypes::dimLight);
    const std::int64_t fan = EntryDialogWorld::idOf(ItemTypes::fan);
    // The tick writes the id into the record at once, without done, and unlocks the switch of this
    // row alone. The state stays off until the switch itself is clicked.
    QTest::mouseClick(rowOf(rows, dimmer).box, Qt::LeftButton);
    EXPECT_EQ(record.id, dimmer);
    EXPECT_FALSE(dialog->doneButton()->isHidden());
    EXPECT_TRUE(rowOf(rows, dimmer).stateSwitch->isEnabled());
    EXPECT_FALSE(rowOf(rows, dimmer).stateSwitch->isChecked());
    QTest::mouseClick(rowOf(rows, dimmer).stateSwitch, Qt::LeftButton);
    EXPECT_EQ(record.st, 1);

    // Another tick moves the choice and keeps the state; clearing the chosen tick keeps it.
    QTest::mouseClick(rowOf(rows, fan).box, Qt::LeftButton);
    EXPECT_EQ(record.id, fan);
    EXPECT_EQ(record.st, 1);
    EXPECT_FALSE(rowOf(rows, dimmer).box->isChecked());
    EXPECT_FALSE(rowOf(rows, dimmer).stateSwitch->isEnabled());
    // A click on a ticked box would normally clear it. Here the choice has to survive: the id
    // stays and the box is ticked again, so a chosen item can be replaced but not removed.
    QTest::mouseClick(rowOf(rows, fan).box, Qt::LeftButton);
    EXPECT_EQ(record.id, fan);
    EXPECT_TRUE(rowOf(rows, fan).box->isChecked());
    // The state was carried over from the dimmer as 1, so one click on the fan's switch brings it
    // to 0.
    QTest::mouseClick(rowOf(rows, fan).stateSwitch, Qt::LeftButton);
    EXPECT_EQ(record.st, 0);

    // Another region lists its own items; the chosen one stays chosen; an empty region lists none.
    rows.selectRegion(1);
    EXPECT_EQ(rowNames(rows), (std::vector<std::string>{"Lamp 1", "Lamp 2"}));
    EXPECT_EQ(record.id, fan);
    // Position 4 is the last of the five regions. With no rows left on screen, the record is the
    // only place that still holds the choice.
    rows.selectRegion(4);
    EXPECT_TRUE(rows.rows().empty());
    // Written straight into the record while no row is shown: confirming must hand back id and
    // state as they stand, not collect them from the visible rows.
    record.st = 1;
    ASSERT_TRUE(opened.confirmed(dialog));
    EXPECT_EQ(record.id, fan);
    EXPECT_EQ(record.st, 1);
}

TEST(ItemConditionDialog, ASharedSwitchableItemIsListedWithABlueDot) {
    EntryDialogWorld world;
    // Marked before the dialog opens, so the rows are built with the item already shared.
    world.building().findItem(EntryDialogWorld::kFirstLight)->shared = true;
    ItemCondition record;
    test::OpenedEntry opened(world);
    auto* dialog = opened.condition<ItemConditionDialog>(record, false);
    dialog->choice()->selectRegion(1);
    const auto& rows = dialog->choice()->rows();
    ASSERT_EQ(rows.size(), 2u);
    // Only a shared item's row has a dot; the other row holds a null pointer, so the dot has to be
    // checked before it is used.
    ASSERT_NE(rows[0].sharedDot, nullptr);
    EXPECT_FALSE(rows[0].sharedDot->isHidden());
    EXPECT_EQ(rows[1].sharedDot, nullptr);
}

TEST(ItemConditionDialog, OpensOnTheFirstRegionWhereverTheRecordsItemIs) {
    EntryDialogWorld world;
    ItemCondition record;
    // The light belongs to the region at position 1, not to the hall, so the opening region and
    // the record's item disagree on purpose.
    record.id = EntryDialogWorld::kFirstLight;
    test::OpenedEntry opened(world);
    auto* dialog = opened.condition<ItemConditionDialog>(record, false);
    EXPECT_EQ(dialog->choice()->selectedRegion()->id, EntryDialogWorld::kHall);
    // Done depends on the record naming an item, not on a ticked row being visible: the hall's
    // list does not contain this one.
    EXPECT_FALSE(dialog->doneButton()->isHidden());
    dialog->choice()->selectRegion(1);
    EXPECT_TRUE(rowOf(*dialog->choice(), EntryDialogWorld::kFirstLight).box->isChecked());
}

TEST(KeyConditionDialog, OffersOnlyRegionsWithKeysAndDoneAtOnce) {
    EntryDialogWorld world;
    KeyCondition record;
    test::OpenedEntry opened(world);
    auto* dialog = opened.condition<KeyConditionDialog>(record, false);
    ASSERT_TRUE(dialog);
    ChoiceRows& rows = *dialog->choice();
    ASSERT_EQ(rows.regionSelector()->count(), 1) << "only the hall holds a key";
    EXPECT_EQ(rows.regionSelector()->itemText(0), QStringLiteral("Hall"));
    EXPECT_EQ(rowNames(rows), (std::vector<std::string>{"key item"}));
    EXPECT_EQ(rows.rows()[0].sharedDot, nullptr);
    // Unlike the item dialog, which hides done until an item is ticked, this one accepts a record
    // whose id is still 0.
    EXPECT_FALSE(dialog->doneButton()->isHidden()) << "done before a key is chosen";
    QTest::mouseClick(rows.rows()[0].box, Qt::LeftButton);
    EXPECT_TRUE(rows.rows()[0].stateSwitch->isChecked()) << "a new key condition is on";
    // A fresh record's state is already on, so the first click on the switch turns it off.
    QTest::mouseClick(rows.rows()[0].stateSwitch, Qt::LeftButton);
    EXPECT_FALSE(record.st);
}

TEST(KeyConditionDialog, ConfirmingAtOnceHandsBackNoKeyOn) {
    EntryDialogWorld world;
    KeyCondition record;
    test::OpenedEntry opened(world);
    auto* dialog = opened.condition<KeyConditionDialog>(record, false);
    // Nothing is touched before confirming, so the record comes back with the values it was
    // created with: id 0 and state on.
    ASSERT_TRUE(opened.confirmed(dialog));
    EXPECT_EQ(record.id, 0);
    EXPECT_TRUE(record.st);
}

// The three kinds chosen from rows: the control shows for a trigger only, disabled until the
// record names an item.
TEST(ChoiceConditionDialogs, TheNotChangedWithinControlShowsForATriggerOnceAnItemIsChosen) {
    EntryDialogWorld world;
    struct Case {
        const char* kind;
        // A factory rather than a ready record: each kind is opened twice, as a condition and as a
        // trigger, and the second pass must not start with an item chosen in the first.
        std::function<std::unique_ptr<SmartScenarioCondition>()> make;
    };
    const Case cases[] = {
        {"item", [] { return std::make_unique<ItemCondition>(); }},
        {"key", [] { return std::make_unique<KeyCondition>(); }},
        {"input", [] { return std::make_unique<InputCondition>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        for (const bool trigger : {false, true}) {
            auto record = c.make();
            test::OpenedEntry opened(world);
            // Opened through the shared base type, so one body serves the three kinds. The kind's
            // own dialog still has to be one of these, or the check for null below fails.
            auto* dialog = opened.condition<ChoiceConditionDialog>(*record, trigger);
            ASSERT_TRUE(dialog);
            if (!trigger) {
                EXPECT_EQ(dialog->notChanged(), nullptr);
                // The remaining checks need the control, which a condition does not have.
                continue;
            }
            ASSERT_NE(dialog->notChanged(), nullptr);
            EXPECT_FALSE(dialog->notChanged()->isEnabled());
            EXPECT_FALSE(dialog->notChanged()->box()->isEnabled());
            const auto& rows = dialog->choice()->rows();
            ASSERT_FALSE(rows.empty());
            QTest::mouseClick(rows[0].box, Qt::LeftButton);
            // Asked for again after the click instead of reusing an earlier pointer, so the checks
            // hold even if choosing an item replaces the control.
            ASSERT_NE(dialog->notChanged(), nullptr);
            EXPECT_TRUE(dialog->notChanged()->isEnabled());
            EXPECT_TRUE(dialog->notChanged()->box()->isEnabled());
        }
    }
}

} // namespace
} // namespace halvoro
