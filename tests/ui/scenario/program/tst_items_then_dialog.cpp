// The items action dialog: ticks add and remove the entries in the order ticked, across regions;
// the three-way choice sets an entry's state; done shows while there is an entry.
#include "EntryDialogWorld.h"
#include "core/model/scenario/program/actions/ThenItems.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/scenario/program/actions/ItemsThenDialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::EntryDialogWorld;
using Entries = std::vector<std::pair<std::int64_t, std::int64_t>>;

// Each pair is id and state. The entries keep the record's order, so comparing two lists also
// checks the order in which items were ticked.
Entries entriesOf(const ThenItems& record) {
    Entries entries;
    for (const ThenItem& entry : record.items)
        entries.emplace_back(entry.id, entry.st);
    return entries;
}

// Throws for an item that has no row in the region now shown, so a test has to select the right
// region before it ticks or presses.
const ItemsThenDialog::Row& rowOf(const ItemsThenDialog& dialog, std::int64_t id) {
    for (const auto& row : dialog.rows())
        if (row.item->id == id) return row;
    throw std::logic_error("no row of that item");
}

TEST(ItemsThenDialog, TicksAddAndRemoveEntriesInTheOrderTickedAcrossRegions) {
    EntryDialogWorld world;
    ThenItems record;
    test::OpenedEntry opened(world);
    auto* dialog = opened.action<ItemsThenDialog>(record);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->selectedRegion()->id, EntryDialogWorld::kHall);
    EXPECT_EQ(dialog->regionSelector()->count(), 5);
    EXPECT_TRUE(dialog->doneButton()->isHidden());
    for (const auto& row : dialog->rows()) {
        EXPECT_FALSE(row.box->isChecked());
        for (QToolButton* state : row.states)
            EXPECT_FALSE(state->isEnabled());
    }

    const std::int64_t lamp1 = EntryDialogWorld::kFirstLight, lamp2 = lamp1 + 1;
    const std::int64_t hallLight = EntryDialogWorld::idOf(ItemTypes::swLight);
    // Rows made by a region's choice are laid out on the next pass: clicked as a user's press does.
    const auto tick = [&](std::int64_t id) { rowOf(*dialog, id).box->click(); };
    // The index is also the state that ends up in the entry: pressing 2 stores 2. An item has to
    // be ticked first, since click() does nothing on a disabled button.
    const auto press = [&](std::int64_t id, int state) {
        rowOf(*dialog, id).states[std::size_t(state)]->click();
    };

    tick(hallLight);
    EXPECT_EQ(entriesOf(record), (Entries{{hallLight, 0}}));
    EXPECT_TRUE(rowOf(*dialog, hallLight).states[0]->isChecked()) << "a new entry is off";
    EXPECT_FALSE(dialog->doneButton()->isHidden());

    // Another region keeps the hall's entry; its ticks go after it.
    dialog->selectRegion(1);
    EXPECT_FALSE(dialog->doneButton()->isHidden());
    tick(lamp1);
    tick(lamp2);
    press(lamp1, 2);
    press(lamp2, 1);
    EXPECT_EQ(entriesOf(record), (Entries{{hallLight, 0}, {lamp1, 2}, {lamp2, 1}}));
    EXPECT_TRUE(rowOf(*dialog, lamp1).states[2]->isChecked());
    EXPECT_FALSE(rowOf(*dialog, lamp1).states[0]->isChecked());
    EXPECT_NE(
        record.generateString(world.building(), AppLocalizations(Language::English)).find("toggle"),
        std::string::npos);

    // Cleared and ticked again, an item's entry goes to the end, off.
    tick(lamp1);
    EXPECT_EQ(entriesOf(record), (Entries{{hallLight, 0}, {lamp2, 1}}));
    EXPECT_FALSE(rowOf(*dialog, lamp1).states[2]->isEnabled());
    tick(lamp1);
    EXPECT_EQ(entriesOf(record), (Entries{{hallLight, 0}, {lamp2, 1}, {lamp1, 0}}));

    // Starting from hall light, lamp 2 and lamp 1, these two clicks leave only the hall light. Its
    // row is not in this region, so the hall has to be selected again before its entry can be
    // cleared.
    tick(lamp1);
    tick(lamp2);
    dialog->selectRegion(0);
    tick(hallLight);
    EXPECT_TRUE(record.items.empty());
    EXPECT_TRUE(dialog->doneButton()->isHidden()) << "the last entry cleared";
    tick(hallLight);
    ASSERT_TRUE(opened.confirmed(dialog));
    EXPECT_EQ(entriesOf(record), (Entries{{hallLight, 0}}));
}

TEST(ItemsThenDialog, ASharedItemIsNeverListedAndItsEntryStays) {
    EntryDialogWorld world;
    const std::int64_t lamp1 = EntryDialogWorld::kFirstLight;
    world.building().findItem(lamp1)->shared = true;
    ThenItems record;
    // The entry is put in by hand because a shared item gets no row here and so could not be
    // ticked.
    ThenItem shared;
    shared.id = lamp1;
    shared.st = 1;
    record.items.push_back(shared);
    test::OpenedEntry opened(world);
    auto* dialog = opened.action<ItemsThenDialog>(record);
    dialog->selectRegion(1);
    ASSERT_EQ(dialog->rows().size(), 1u);
    EXPECT_EQ(dialog->rows()[0].item->id, lamp1 + 1);
    EXPECT_FALSE(dialog->doneButton()->isHidden()) << "an entry not listed counts";
    // Ticked and cleared again: lamp 2's entry comes and goes, and the unlisted one must come
    // through with its state 1. A dialog that rebuilt the record from its rows would lose it.
    dialog->rows()[0].box->click();
    dialog->rows()[0].box->click();
    EXPECT_EQ(entriesOf(record), (Entries{{lamp1, 1}}));
}

TEST(ItemsThenDialog, TheNameStandsAboveTheChoiceInAWindowNarrowerThan800) {
    EntryDialogWorld world;
    // The two widths on either side of the limit: 799 still stacks the parts, 800 already puts
    // them side by side.
    for (const int width : {799, 800}) {
        SCOPED_TRACE(width);
        ThenItems record;
        test::OpenedEntry opened(world, QSize(width, 700));
        auto* dialog = opened.action<ItemsThenDialog>(record);
        // The direction is read only once the dialog is on screen, when the window's width can
        // have taken effect.
        ASSERT_TRUE(test::waitUntil([&] { return dialog->isVisible(); }));
        ASSERT_FALSE(dialog->rows().empty());
        for (const auto& row : dialog->rows())
            EXPECT_EQ(row.parts->direction(),
                      width < 800 ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    }
}

} // namespace
} // namespace halvoro
