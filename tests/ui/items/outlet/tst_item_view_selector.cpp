/*
 * Drives the dialog that picks a picture style for an outlet, and checks what a choice, a reset or
 * a plain close leaves behind. A choice goes into the building setting's map under the outlet's id
 * as text, is written to the local store and queued for the server, and the receiver is told
 * before the dialog closes. The fixture tests share one way of opening the dialog and logging its
 * answers, while the screenshot test builds its own world and passes no outlet.
 */
#include "../../toolkit/DialogWindow.h"
#include "core/model/building/Building.h"
#include "core/model/building/BuildingSetting.h"
#include "core/model/items/outlet/Outlet.h"
#include "core/model/store/StorageManager.h"
#include "core/support/JsonCodec.h"
#include "testkit/ItemWorld.h"
#include "ui/items/outlet/ItemViewSelectorDialog.h"
#include "ui/toolkit/UiText.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace halvoro {
namespace {

using test::ItemWorld;

class ItemViewSelectorTest : public ::testing::Test {
protected:
    // Declared first because the outlet and the setting are taken from it: members are built in
    // this order and destroyed in reverse.
    ItemWorld world;
    std::shared_ptr<Outlet> outlet = world.item<Outlet>(ItemTypes::outlet);
    BuildingSetting& setting = world.building().setting;
    std::unique_ptr<QWidget> window = test::dialogWindow();
    test::Answers answers;

    // answers.dialog holds the frame that openDialog returns, not the selector inside it. It is
    // set before a test can click, so when the receiver runs the log can note whether that frame
    // had already closed.
    ItemViewSelectorDialog* open() {
        auto* dialog = new ItemViewSelectorDialog(
            outlet, world.app.app.displaySettings(), [this] { answers.heard(); },
            AppLocalizations(Language::English), test::darkColors());
        answers.dialog = openDialog(window.get(), dialog, test::darkColors());
        return dialog;
    }
    // None means there is no entry, which is not the same as 0, the number stored for the first
    // style.
    std::optional<std::int64_t> storedStyle(const BuildingSetting& settings) const {
        const auto entry = settings.itemViews.find(std::to_string(outlet->id));
        if (entry == settings.itemViews.end()) return std::nullopt;
        return entry->second;
    }
};

TEST_F(ItemViewSelectorTest, AChoiceOrResetIsStoredForTheOutletThenTellsAndCloses) {
    ASSERT_NE(outlet, nullptr);
    const struct {
        const char* name;
        std::optional<ItemViews> style; // none: reset
        std::optional<std::int64_t> stored;
    } cases[] = {
        {"tv", ItemViews::tv, 7},
        {"the first style", ItemViews::chandelier1, 0},
        {"the last style", ItemViews::espresso, 9},
        {"reset", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from style 3 makes each case a real change and gives the reset an entry to
        // remove.
        setting.itemViews = {{std::to_string(outlet->id), 3}, {"77", 4}};
        // The world and the answers live on across the cases, so the counts below need both lists
        // emptied.
        world.app.server.waiting.clear();
        answers.closedFirst.clear();
        auto* dialog = open();
        // The cast gives both arms of the conditional one common type.
        QTest::mouseClick(c.style ? static_cast<QAbstractButton*>(dialog->cell(*c.style))
                                  : dialog->resetButton(),
                          Qt::LeftButton);

        EXPECT_EQ(storedStyle(setting), c.stored);
        EXPECT_EQ(setting.itemViews.at("77"), 4) << "another item keeps its style";
        // The receiver hears while the dialog still shows; the dialog then closes.
        EXPECT_EQ(answers.closedFirst, std::vector<bool>{false});
        EXPECT_FALSE(answers.dialog->isVisible());
        // Stored locally and sent to the server.
        const Json stored = parseJson(world.app.app.store().readString("Settings_10"));
        // After a reset the key must be gone from the stored text, not kept with a default number.
        EXPECT_EQ(stored["itemViews"].contains(std::to_string(outlet->id)), c.stored.has_value());
        // Fatal on a wrong count, because front() needs an entry to read.
        ASSERT_EQ(world.app.server.waiting.size(), 1u);
        EXPECT_EQ(world.app.server.waiting.front().endpoint, Urls::saveToApiStorage);
    }
}

TEST_F(ItemViewSelectorTest, ClosingTheFrameChangesNothing) {
    open();
    // Rejecting the frame leaves without an answer. The setting was not seeded here, so even a
    // default written on opening would show.
    answers.dialog->reject();
    EXPECT_TRUE(setting.itemViews.empty());
    EXPECT_TRUE(answers.closedFirst.empty());
    EXPECT_TRUE(world.app.server.waiting.empty());
}

TEST_F(ItemViewSelectorTest, TenCellsTwiceAsWideAsHighInTwoColumnsInTheStylesOrder) {
    auto* dialog = open();
    // Geometry is read below, so pending layout work has to run first.
    QCoreApplication::processEvents();
    const auto& order = ItemViewSelectorDialog::itemViews();
    ASSERT_EQ(order.front(), ItemViews::chandelier1);
    ASSERT_EQ(order.back(), ItemViews::espresso);
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(itemViewName(order[i]));
        const QRect cell = dialog->cell(order[i])->geometry();
        // One pixel of slack covers odd widths: a cell 101 wide may be 50 or 51 high.
        EXPECT_NEAR(cell.width(), 2 * cell.height(), 1);
        // Finds the first cell of the pair: index 5 gives 4, and index 4 gives itself.
        const QRect first = dialog->cell(order[i - i % 2])->geometry();
        EXPECT_EQ(cell.top(), first.top()) << "pairs share a row";
        // The first pair has no row above it; from index 2 on, the cell two places back belongs to
        // the previous row.
        if (i >= 2) {
            EXPECT_GT(cell.top(), dialog->cell(order[i - 2])->geometry().top());
        }
    }
}

TEST(Screenshots, ItemViewSelector) {
    using test::ScreenshotGallery;
    ItemWorld world;
    // The cells show the same for every outlet; none is tapped.
    const std::shared_ptr<Outlet> outlet;
    ScreenshotGallery::shootDialog(
        "itemviewselector", {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            openDialog(window,
                       new ItemViewSelectorDialog(outlet, world.app.app.displaySettings(), {},
                                                  texts, test::darkColors()),
                       test::darkColors());
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts, uiText(texts.selectItemIcon()));
            test::expectShows(shown, texts.reset());
        });
    ScreenshotGallery::shootDialog(
        "itemviewselector-end", {1280, 800}, [&](const AppLocalizations& texts, QWidget* window) {
            auto* dialog = new ItemViewSelectorDialog(outlet, world.app.app.displaySettings(), {},
                                                      texts, test::darkColors());
            openDialog(window, dialog, test::darkColors());
            // The scroll range depends on the layout. Without this turn of the event loop,
            // maximum() could still be too small and the shot would stop short of the last cells.
            QCoreApplication::processEvents();
            QScrollBar* bar = dialog->findChild<QScrollArea*>()->verticalScrollBar();
            bar->setValue(bar->maximum());
        });
}

} // namespace
} // namespace halvoro
