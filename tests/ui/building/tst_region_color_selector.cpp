/*
 * Checks what the region colour selector does to a building's settings, and takes pictures of it
 * in each language. The fixture holds the world, the region and a list filled by the selector's
 * callback, and makes a new selector on request. Storing, closing and the callback all happen
 * within the click, so the tests read the results straight after it without running the event
 * loop.
 */
#include "../toolkit/DialogWindow.h"
#include "core/model/building/Building.h"
#include "core/model/building/BuildingSetting.h"
#include "core/model/layout/Region.h"
#include "core/model/store/StorageManager.h"
#include "core/support/JsonCodec.h"
#include "testkit/ItemWorld.h"
#include "ui/building/RegionColorSelector.h"
#include "ui/toolkit/UiText.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace halvoro {
namespace {

class RegionColorSelectorTest : public ::testing::Test {
protected:
    test::ItemWorld world;
    // Refers into `world`, so it must stay declared after it: members are initialised in that
    // order.
    BuildingSetting& setting = world.building().setting;
    Region hall;
    // Does not own the selector. The callback reads it, so it is set before any button can be
    // pressed and always means the selector made last.
    RegionColorSelector* shown = nullptr;
    // Gets one entry per callback, true if the selector was already hidden by then. A single true
    // thus proves both that it told once and that it closed first.
    std::vector<bool> changesAfterClosing;

    std::unique_ptr<RegionColorSelector> selector() {
        // The settings are keyed by the region's id as text, hence the "3" used in the tests.
        hall.id = 3;
        auto made = std::make_unique<RegionColorSelector>(
            hall, world.building(), world.app.app.displaySettings(),
            [this] { changesAfterClosing.push_back(!shown->isVisible()); },
            AppLocalizations(Language::English));
        shown = made.get();
        made->resize(400, 440);
        made->show();
        return made;
    }
};

TEST_F(RegionColorSelectorTest, AChoiceIsStoredUnderTheRegionIdAfterwhichTheDialogClosesAndTells) {
    const struct {
        const char* name;
        int button; // -1: reset
        std::optional<std::int64_t> stored;
    } cases[] = {
        {"the first colour", 0, 4290190364},
        {"the last colour", 15, 0xFFBF360C},
        {"reset", -1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both regions start with a colour, so a reset has an entry to remove, and region 4 shows
        // whether a neighbour was touched.
        setting.regionColors["3"] = 0xFF123456;
        setting.regionColors["4"] = 0xFF654321;
        changesAfterClosing.clear();
        auto dialog = selector();
        QTest::mouseClick(c.button < 0 ? dialog->resetButton() : dialog->colorButton(c.button),
                          Qt::LeftButton);
        // An absent key is turned into nullopt, which lets the reset be compared in the same way
        // as the colours.
        const auto stored = setting.regionColors.find("3");
        EXPECT_EQ(stored == setting.regionColors.end() ? std::nullopt
                                                       : std::optional(stored->second),
                  c.stored);
        EXPECT_EQ(setting.regionColors.at("4"), 0xFF654321);
        EXPECT_EQ(changesAfterClosing, std::vector<bool>{true});
        // Stored locally as chosen.
        const Json kept = parseJson(world.app.app.store().readString("Settings_10"));
        // In the stored JSON, too, a reset leaves no key behind.
        EXPECT_EQ(kept["regionColors"].contains("3"), c.stored.has_value());
    }
}

TEST_F(RegionColorSelectorTest, ClosingTheFrameChangesNothing) {
    const auto window = test::dialogWindow();
    // release(), because the helper's unique_ptr must not delete a widget that the opened dialog
    // goes on showing.
    auto* dialog = openDialog(window.get(), selector().release(), test::darkColors());
    ASSERT_TRUE(dialog->isVisible());
    dialog->reject();
    EXPECT_TRUE(setting.regionColors.empty());
    EXPECT_TRUE(changesAfterClosing.empty());
}

TEST(Screenshots, RegionColours) {
    using test::ScreenshotGallery;
    test::ItemWorld world;
    Region hall;
    ScreenshotGallery::shootDialog(
        "regioncolors", {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            // An empty callback is enough here, as no button is pressed.
            openDialog(window,
                       new RegionColorSelector(hall, world.building(),
                                               world.app.app.displaySettings(), {}, texts),
                       test::darkColors());
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts, uiText(texts.selectRegionColor()));
            test::expectShows(shown, texts.reset());
        });
}

} // namespace
} // namespace halvoro
