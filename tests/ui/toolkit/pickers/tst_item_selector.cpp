/*
 * Checks the dialog that lets the user choose a region in a selector and then one of the candidate
 * items in it. The fixture builds a small world of five items, opens the dialog over a window with
 * a chosen list of candidate ids, and records the ids picked. The tests then move through the
 * regions by key, click a row, press Escape or ask for sizes. Which regions appear, in which
 * order, and which rows stand under them follow from the candidates and the building together.
 */
#include "../DialogWindow.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/layout/Region.h"
#include "core/support/JsonCodec.h"
#include "testkit/ItemWorld.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/pickers/ItemSelectorDialog.h"
#include "ui/uikit/ItemsInRegions.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvoro {
namespace {

using test::fourRegions;
using test::itemRecord;
using test::ItemWorld;
using test::kSelectorBedroom;
using test::kSelectorHall;
using test::kSelectorKitchen;
using test::rowTexts;

// Keeps the order of the selector, so comparing with an expected list checks the order of the
// regions as well as their names.
std::vector<QString> selectorEntries(const QComboBox& selector) {
    std::vector<QString> entries;
    for (int i = 0; i < selector.count(); ++i)
        entries.push_back(selector.itemText(i));
    return entries;
}

// --- The item selector

class ItemSelectorTest : public ::testing::Test {
protected:
    // Two items share the kitchen, so one region has more than one row. Item 5 names region 99,
    // which puts it outside the regions the dialog can offer.
    ItemWorld world{Json::array({itemRecord(1, ItemTypes::key, kSelectorBedroom, "Bed key"),
                                 itemRecord(2, ItemTypes::key, kSelectorKitchen, "Kitchen key"),
                                 itemRecord(3, ItemTypes::input, kSelectorKitchen, "Kitchen input"),
                                 itemRecord(4, ItemTypes::key, kSelectorHall, "Hall key"),
                                 itemRecord(5, ItemTypes::key, 99, "Nowhere key")}),
                    fourRegions};
    std::unique_ptr<QWidget> window = test::dialogWindow();
    test::Answers answers;
    std::vector<std::int64_t> picked;

    // The result keeps the order of the ids, which matters because the rows of a region appear in
    // candidate order.
    std::vector<std::shared_ptr<Item>> items(std::vector<std::int64_t> ids) {
        std::vector<std::shared_ptr<Item>> found;
        for (const auto id : ids)
            found.push_back(world.building().findItem(id));
        return found;
    }
    // Shows a new dialog over the shared window and keeps its route in answers, through which the
    // tests close it. The returned form gives access to the selector and the rows.
    ItemSelectorDialog* open(std::vector<std::int64_t> candidates) {
        auto* dialog = new ItemSelectorDialog(
            world.building(), QStringLiteral("Select Key"),
            [this](const std::shared_ptr<Item>& item) {
                // Called inside the callback, so that closedFirst tells the state of the dialog at
                // the moment of the pick.
                answers.heard();
                picked.push_back(item->id);
            },
            items(std::move(candidates)), AppLocalizations(Language::English), test::darkColors());
        answers.dialog = openDialog(window.get(), dialog, test::darkColors());
        return dialog;
    }
};

// With candidates 1, 3, 2 the first one is in the bedroom, yet the kitchen leads because regions
// follow the building. Inside the kitchen the rows keep the candidate order, 3 before 2. With 5,
// 4, 1 the first candidate drops out and the hall leads.
TEST_F(ItemSelectorTest, OpensOnTheFirstRegionInBuildingOrderAndListsOnlyRegionsWithCandidates) {
    const struct {
        const char* name;
        std::vector<std::int64_t> candidates;
        std::vector<QString> regions;
        std::vector<QString> rows;
        // After choosing the second region.
        std::vector<QString> secondRows;
    } cases[] = {
        {"two regions, the later one listed first",
         {1, 3, 2},
         {"Kitchen", "Bedroom"},
         {"Kitchen input", "Kitchen key"},
         {"Bed key"}},
        {"a candidate outside every region is never listed",
         {5, 4, 1},
         {"Hall", "Bedroom"},
         {"Hall key"},
         {"Bed key"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* dialog = open(c.candidates);
        QComboBox* selector = dialog->regionSelector();
        // The selector is null when no candidate lies in a region, so it is checked before use.
        ASSERT_NE(selector, nullptr);
        EXPECT_EQ(selectorEntries(*selector), c.regions);
        EXPECT_EQ(selector->currentIndex(), 0);
        EXPECT_EQ(rowTexts(dialog->rows()), c.rows);

        selector->setFocus();
        // Down moves a closed combo box to its next entry and Up to the previous one, with no
        // popup to open. The rows must follow at once both ways.
        QTest::keyClick(selector, Qt::Key_Down);
        EXPECT_EQ(QString::fromStdString(dialog->selectedRegion()->name), c.regions[1]);
        EXPECT_EQ(rowTexts(dialog->rows()), c.secondRows);
        QTest::keyClick(selector, Qt::Key_Up);
        EXPECT_EQ(rowTexts(dialog->rows()), c.rows) << "back to the first region";
        answers.dialog->reject();
    }
    // Neither changing the region nor rejecting the dialog counts as a pick.
    EXPECT_TRUE(picked.empty());
}

// The dialog opens on the kitchen with rows 3 and 2, so the row at index 1 is item 2, not the
// second id in the candidate list.
TEST_F(ItemSelectorTest, TappingARowClosesTheDialogAndThenPicksThatItem) {
    auto* dialog = open({1, 3, 2});
    QTest::mouseClick(dialog->rows().at(1), Qt::LeftButton);
    EXPECT_EQ(picked, std::vector<std::int64_t>{2});
    EXPECT_EQ(answers.closedFirst, std::vector<bool>{true});
}

TEST_F(ItemSelectorTest, ClosingWithEscapePicksNothing) {
    open({1, 2});
    QTest::keyClick(answers.dialog, Qt::Key_Escape);
    EXPECT_FALSE(answers.dialog->isVisible());
    EXPECT_TRUE(picked.empty());
}

// An empty list and a list holding just the item outside the regions must look alike: no selector,
// no selected region, no items, and the message in their place.
TEST_F(ItemSelectorTest, WithoutACandidateInARegionItSaysThereIsNothingToSelect) {
    for (const auto& candidates : {std::vector<std::int64_t>{}, std::vector<std::int64_t>{5}}) {
        auto* dialog = open(candidates);
        EXPECT_EQ(dialog->regionSelector(), nullptr);
        EXPECT_EQ(dialog->selectedRegion(), nullptr);
        EXPECT_TRUE(dialog->getItems().empty());
        ASSERT_NE(dialog->emptyText(), nullptr);
        EXPECT_EQ(dialog->emptyText()->text(), QStringLiteral("No item to select"));
        answers.dialog->reject();
    }
}

// A 600 by 1200 window gives 300 wide, and 960 high is cut to 800. At 1920 by 1080 both limits
// apply, as 960 and 864 exceed them. At 700 by 500 neither does, leaving 350 by 400.
TEST_F(ItemSelectorTest, SizeIsHalfTheWidthAndFourFifthsOfTheHeightAtMost400By800) {
    const struct {
        QSizeF window;
        QSizeF dialog;
    } cases[] = {{{600, 1200}, {300, 800}}, {{1920, 1080}, {400, 800}}, {{700, 500}, {350, 400}}};
    // One dialog serves the three rows because the size is worked out from the argument, not from
    // the window it was opened over.
    auto* dialog = open({1});
    for (const auto& c : cases)
        EXPECT_EQ(dialog->dialogSize(c.window), c.dialog) << c.window.width();
}

TEST(Screenshots, ItemSelectors) {
    using test::ScreenshotGallery;
    ItemWorld world(Json::array({itemRecord(1, ItemTypes::key, kSelectorKitchen, "کلید آشپزخانه"),
                                 itemRecord(2, ItemTypes::key, kSelectorKitchen, "Kitchen key 2"),
                                 itemRecord(3, ItemTypes::input, kSelectorBedroom, "Bed input")}),
                    [](Json& account) {
                        // fourRegions has to run first: the next line addresses the second region
                        // by index.
                        fourRegions(account);
                        account["buildings"][0]["regions"][1]["name"] = "آشپزخانه";
                    });
    std::vector<std::shared_ptr<Item>> keys;
    for (const std::int64_t id : {1, 2, 3})
        keys.push_back(world.building().findItem(id));
    ScreenshotGallery::shootDialog(
        "itemselector", {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            openDialog(window,
                       new ItemSelectorDialog(world.building(), QStringLiteral("Select Key"), {},
                                              keys, texts, test::darkColors()),
                       test::darkColors());
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            // Just the two kitchen rows are looked for, because the bedroom input belongs to a
            // region that is not selected on opening.
            test::expectHeader(shown, texts, QStringLiteral("Select Key"));
            test::expectShows(shown, QString::fromUtf8("کلید آشپزخانه"));
            test::expectShows(shown, QStringLiteral("Kitchen key 2"));
        });
    ScreenshotGallery::shootDialog(
        "itemselector-empty", {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            openDialog(window,
                       new ItemSelectorDialog(world.building(), QStringLiteral("Select sensor"), {},
                                              {}, texts, test::darkColors()),
                       test::darkColors());
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts, QStringLiteral("Select sensor"));
            // Compared with the translated text, so the check holds in whichever language the shot
            // is taken.
            test::expectShows(shown, texts.noItemToSelect());
        });
}

} // namespace
} // namespace halvoro
