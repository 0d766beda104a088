// A temperature/humidity controller's tile and dialog, with its limits picked on the wheels:
// driven through their widgets, with what reaches the board and what shows.
#include "../ItemDialogWorld.h"
#include "../ShownWidget.h"
#include "core/model/items/thcontrol/THControl.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/common/ItemPictureView.h"
#include "ui/items/common/SevenSegmentDisplay.h"
#include "ui/items/thcontrol/THControlDialog.h"
#include "ui/items/thcontrol/THControlView.h"
#include "ui/items/thcontrol/THPickerDialog.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ExpandableSection.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/TextRowButton.h"
#include "ui/toolkit/pickers/NumberWheel.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Reports are fed straight into the item that controller() returns, through onUpdateItem. What the
// widgets send is read back with packets(), which hands over just the packets since its last call,
// so at(0) is the answer to the latest action.
struct ThControlWorld : test::ItemDialogWorld {
    // The account's controller rebuilt with `options`, as the item factory builds it.
    std::shared_ptr<THControl> controller(const char* options) {
        // Works on a copy, so the account's own item keeps its options for the next call.
        auto made = std::make_shared<THControl>(*items.item<THControl>(ItemTypes::thControl));
        made->options = parseJson(options);
        // The cast selects the constructor that takes an Item instead of the copy constructor.
        // Whatever that constructor works out from options then comes from the new ones; a plain
        // copy would carry over the old results.
        return std::make_shared<THControl>(static_cast<const Item&>(*made));
    }
    THControlDialog* open(const std::shared_ptr<THControl>& shown) {
        return ItemDialogWorld::open(new THControlDialog(shown, context));
    }
};

TEST(THControlTile, ShowsTheValueWithItsUnitInTheStatusColour) {
    ThControlWorld world;
    // Grey goes with isEnable 0, yellow with an enabled controller whose st is 1, green with an
    // enabled one reported without st. The middle row also fixes the rounding of 61.25 to 61.3,
    // and the last one that options without is_humidity mean temperature.
    const struct {
        const char* options;
        const char* report;
        const char* reading;
        QColor colour;
        ImagesList symbol;
    } cases[] = {
        {R"({"type": "both", "is_humidity": 0})", R"({"isEnable": 1, "env": 24})", "24.0°",
         QColor(0x4C, 0xAF, 0x50), ImagesList::Temperature},
        {R"({"type": "reducer", "is_humidity": 1})", R"({"isEnable": 1, "env": 61.25, "st": 1,
          "maxValue": 55})",
         "61.3%", QColor(0xFF, 0xEB, 0x3B), ImagesList::Humidity},
        {R"({"type": "increaser"})", R"({"isEnable": 0, "env": 12})", "12.0°",
         QColor(0x9E, 0x9E, 0x9E), ImagesList::Temperature},
    };
    for (const auto& c : cases) {
        const auto controller = world.controller(c.options);
        // The view exists before the report arrives, so reading and colour must follow an update;
        // values taken at construction alone would fail.
        THControlView view(*controller);
        controller->onUpdateItem(parseJson(c.report));
        EXPECT_EQ(view.reading()->text(), QString::fromUtf8(c.reading)) << c.options;
        EXPECT_EQ(view.reading()->colour(), c.colour) << c.options;
        EXPECT_EQ(view.symbol()->picture(), c.symbol) << c.options;
    }
}

TEST(THControlDialog, ToleranceShowsHalfItsValueAndTheRowsFoldOnlyWhenTheBoardConfirms) {
    ThControlWorld world;
    const auto temperature = world.controller(R"({"type": "both", "is_humidity": 0})");
    temperature->onUpdateItem(Json{{"isEnable", 1}});
    auto* dialog = world.open(temperature);
    // The item holds a tolerance of 0.5 and the label shows half of it. Slider steps are tenths
    // counted from 0.2, so 0.5 sits at (0.5 - 0.2) / 0.1 = 3 and the maximum 48 stands for 5.0.
    EXPECT_EQ(dialog->toleranceText()->text(), "0.25");
    EXPECT_EQ(dialog->toleranceSlider()->maximum(), 48);
    EXPECT_EQ(dialog->toleranceSlider()->value(), 3) << "0.5 is three tenths above 0.2";
    EXPECT_TRUE(dialog->toleranceRow()->expand());
    EXPECT_FALSE(dialog->outputRow()->expand());

    // Plays a whole drag: setSliderDown makes Qt signal press and release around the change.
    // Position 8 is 0.2 + 8 * 0.1 = 1.0, which is sent in full while the label shows 0.50.
    dialog->toleranceSlider()->setSliderDown(true);
    dialog->toleranceSlider()->setValue(8);
    dialog->toleranceSlider()->setSliderDown(false);
    EXPECT_EQ(world.packets().at(0)["tolerance"], 1.0);
    EXPECT_EQ(dialog->toleranceText()->text(), "0.50");

    // The click sends the wish and leaves the switch and both sections as they were; the report
    // fed in below is what swaps them.
    dialog->autoSwitch()->click();
    EXPECT_EQ(world.packets().at(0)["isEnable"], 0);
    EXPECT_TRUE(dialog->autoSwitch()->isChecked()) << "the switch shows the board's state";
    EXPECT_TRUE(dialog->toleranceRow()->expand()) << "not before the board confirms";
    temperature->onUpdateItem(Json{{"isEnable", 0}});
    EXPECT_FALSE(dialog->toleranceRow()->expand());
    EXPECT_TRUE(dialog->outputRow()->expand());
    EXPECT_EQ(dialog->autoState()->text(), "Deactive");
    dialog->outputSwitch()->click();
    EXPECT_EQ(world.packets().at(0)["st"], 1);
    world.over.route->reject();

    const auto humidity = world.controller(R"({"type": "both", "is_humidity": 1})");
    auto* humid = world.open(humidity);
    // For humidity the slider begins at 1.0, so 0.5 falls below its range and rests at position 0.
    // The label still shows half of the item's own 0.5, not of the clamped value.
    EXPECT_EQ(humid->toleranceSlider()->value(), 0) << "0.5 clamped to 1.0";
    EXPECT_EQ(humid->toleranceText()->text(), "0.25");
    EXPECT_EQ(humid->toleranceSlider()->maximum(), 19);
}

TEST(THControlDialog, LimitButtonsNameTheirValueAndOpenTheWheelsWithinTheOtherLimit) {
    ThControlWorld world;
    // A reducer has a single limit, maxValue, so its button says neither minimum nor maximum; the
    // expected text keeps the space that would follow that word.
    const auto single = world.controller(R"({"type": "reducer"})");
    single->onUpdateItem(Json{{"maxValue", 27}});
    auto* one = world.open(single);
    ASSERT_EQ(one->limitButtons().size(), 1);
    EXPECT_EQ(test::withoutMarks(one->limitButtons()[0]->label()->text()),
              QString::fromUtf8(" desired temperature 27.0 °C"));
    world.over.route->reject();

    const auto both = world.controller(R"({"type": "both"})");
    both->onUpdateItem(Json{{"minValue", 23}, {"maxValue", 27.5}});
    auto* dialog = world.open(both);
    ASSERT_EQ(dialog->limitButtons().size(), 2);
    EXPECT_EQ(test::withoutMarks(dialog->limitButtons()[0]->label()->text()),
              QString::fromUtf8("minimum desired temperature 23.0 °C"));
    // Each wheel is bounded by the whole degrees of the other limit: the minimum runs from -20 to
    // 27 because the maximum is 27.5, the maximum from 23 to 150. Turning the tenths gives 23.0 +
    // 0.4 = 23.4 and 27.5 - 0.1 = 27.4.
    const struct {
        int button;
        int lowest, highest;
        const char* key;
        int tenthsTurn;
        double sent;
    } cases[] = {{0, -20, 27, "minValue", 4, 23.4}, {1, 23, 150, "maxValue", -1, 27.4}};
    for (const auto& c : cases) {
        dialog->limitButtons()[c.button]->click();
        auto* picker = test::waitShown<THPickerDialog>();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->wholeWheel()->values().front(), c.lowest) << c.key;
        EXPECT_EQ(picker->wholeWheel()->values().back(), c.highest) << c.key;
        picker->tenthsWheel()->turn(c.tenthsTurn);
        QTest::mouseClick(picker->okButton(), Qt::LeftButton);
        // Looks at the queue directly, since packets() would take the packet out during the wait.
        ASSERT_TRUE(test::waitUntil([&] { return !world.items.app.sent.packets().empty(); }));
        const auto sent = world.packets();
        EXPECT_NEAR(sent.at(0)[c.key].get<double>(), c.sent, 1e-9) << c.key;
        // The picker has to be gone before the next round, or waitShown could find this old one.
        ASSERT_TRUE(test::waitUntil([] { return !test::shownWidget<THPickerDialog>(); }));
    }
}

TEST(THPickerDialog, WheelArithmeticKeepsTheOtherPartAndTheSign) {
    // A tenths of -1 marks a row that turns the whole wheel; in the others whole is unused. The
    // part that is kept carries its sign: -3.4 with whole 2 gives 2 - 0.4 = 1.6, and with tenths 7
    // gives -3.7.
    const struct {
        double value;
        int whole, tenths;
        double expected;
    } cases[] = {
        {24.5, 25, -1, 25.5}, {-3.4, 0, 7, -3.7}, {0.0, 0, 5, 0.5},
        {-3.4, 2, -1, 1.6},   {7.0, -1, 0, 7.0},
    };
    for (const auto& c : cases) {
        const double turned = c.tenths >= 0 ? THPickerDialog::withTenths(c.value, c.tenths)
                                            : THPickerDialog::withWhole(c.value, c.whole);
        EXPECT_NEAR(turned, c.expected, 1e-9) << c.value;
    }
}

TEST(THControlScreens, Screenshots) {
    ThControlWorld world;
    const auto both = world.controller(R"({"type": "both", "is_humidity": 0})");
    both->onUpdateItem(
        parseJson(R"({"isEnable": 1, "st": 1, "env": 27.8, "minValue": 22, "maxValue": 26.5})"));
    test::ScreenshotGallery::shootDialog(
        "th-control-dialog", {1280, 800},
        [&world, both](const AppLocalizations& texts, QWidget* window) {
            // Set first, because the dialog is built from world.context on the next line.
            world.language = texts.language();
            DialogRoute::open(window, new THControlDialog(both, world.context));
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            // In the third language the two captions are expected in English, while the state word
            // has its own translation.
            const Language language = texts.language();
            test::expectShows(shown,
                              textIn(language, "کنترل خودکار", "Auto Control", "Auto Control"));
            test::expectShows(shown, textIn(language, "فعال", "active", "نشط"));
            test::expectShows(shown,
                              textIn(language, "حد تغییر", "Limit of change", "Limit of change"));
        });
    test::ScreenshotGallery::shootDialog(
        "th-picker", {1280, 800}, [&world](const AppLocalizations& texts, QWidget* window) {
            openDialog(
                window,
                new THPickerDialog({.value = 24.5, .lower = -20, .upper = 150}, texts.language()),
                world.context.theme);
        });
    const struct {
        const char* name;
        const char* report;
    } tiles[] = {{"reached", R"({"isEnable": 1, "st": 0, "env": 24.0})"},
                 {"working", R"({"isEnable": 1, "st": 1, "env": 28.0})"},
                 {"manual", R"({"isEnable": 0, "st": 0, "env": 21.0})"}};
    for (const auto& tile : tiles)
        test::ScreenshotGallery::shoot(QStringLiteral("th-control-tile-%1").arg(tile.name),
                                       {160, 160}, [both, tile](const AppLocalizations&) {
                                           // The tiles share one controller, so each report sets
                                           // isEnable, st and env together and nothing shows
                                           // through from the tile before.
                                           both->onUpdateItem(parseJson(tile.report));
                                           return new THControlView(*both);
                                       });
}

} // namespace
} // namespace halvoro
