// The tiles of the gas sensors and the simple sensors: what they show, and that a tap or a long
// press on them does nothing.
#include "../ItemScreens.h"
#include "core/model/items/gas/GasSensor.h"
#include "core/support/JsonCodec.h"
#include "testkit/EventLoopWait.h"
#include "ui/building/ItemPresenter.h"
#include "ui/items/common/ItemPictureView.h"
#include "ui/items/gas/GasSensorView.h"
#include "ui/items/sensors/SensorPictures.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

TEST(GasSensorTile, CardOfTheGasOverItsReadingAndUnit) {
    test::ItemScreens world;
    const struct {
        ItemTypes kind;
        const char* report;
        const char* label;
        QColor colour;
        const char* value;
    } cases[] = {
        {ItemTypes::co2Sensor, R"({"val": 800})", "CO2", QColor(0xFF, 0x70, 0x43), "800.0 ppm"},
        {ItemTypes::tvocSensor, R"({"val": 120.5})", "TVOC", QColor(0x66, 0xBB, 0x6A), "120.5 ppb"},
        {ItemTypes::coSensor, R"({"val": "35.5"})", "CO", QColor(0xFB, 0xC0, 0x2D), "35.5 ppm"},
        {ItemTypes::methaneSensor, R"({"val": "high"})", "CH4", QColor(0x8D, 0x6E, 0x63),
         "0.0 ppm"},
        {ItemTypes::lpgSensor, R"({"val": 12})", "LPG", QColor(0x60, 0x7D, 0x8B), "12.0 ppm"},
    };
    const auto presenter = makeGasSensorPresenter();
    for (const auto& c : cases) {
        const auto sensor = world.item<GasSensor>(test::itemIdOf(c.kind));
        ASSERT_NE(sensor, nullptr);
        // The tile has no parent, so the unique_ptr owns it and deletes it at the end of each
        // round.
        std::unique_ptr<QWidget> tile(presenter->makeView(*sensor));
        auto* view = dynamic_cast<GasSensorView*>(tile.get());
        ASSERT_NE(view, nullptr);
        // The report arrives after the tile was made, so a value copied at construction would be
        // out of date. The grab then forces a paint, and only after it is the reading compared.
        sensor->onUpdateItem(parseJson(c.report));
        tile->resize(120, 120);
        tile->grab();
        EXPECT_EQ(view->label(), c.label);
        EXPECT_EQ(view->color(), c.colour) << c.label;
        EXPECT_EQ(view->value(), c.value) << "read at the paint";
        presenter->onClick(sensor, &world.over.window);
        presenter->onLongClick(sensor, &world.over.window);
    }
    // Events queued by the taps run first; otherwise a dialog opened late would escape the check.
    // The empty packet list shows that nothing was sent to the devices either.
    test::runPending();
    EXPECT_EQ(test::shownWidget<DialogRoute>(), nullptr) << "no dialog opened";
    EXPECT_TRUE(world.packets().empty());
}

TEST(SensorTiles, SimpleSensorsShowTheirPictures) {
    test::ItemScreens world;
    // Here each kind has its own presenter, unlike the gases. The table owns them through
    // unique_ptr, which cannot be copied, so the loop must take its rows by reference.
    const struct {
        ItemTypes kind;
        std::unique_ptr<ItemPresenter> presenter;
        ImagesList picture;
    } cases[] = {
        {ItemTypes::fireDetector, makeFireDetectorPresenter(), ImagesList::FireDetector},
        {ItemTypes::pirSensor, makePirSensorPresenter(), ImagesList::PirSensor},
        {ItemTypes::wirelessSensor, makeWirelessSensorPresenter(), ImagesList::WirelessSensor},
    };
    for (const auto& c : cases) {
        const auto item = world.items.building().findItem(test::itemIdOf(c.kind));
        std::unique_ptr<QWidget> tile(c.presenter->makeView(*item));
        auto* view = dynamic_cast<ItemPictureView*>(tile.get());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->picture(), c.picture);
        // Tap and long press are tried on all three kinds before the checks after the loop, which
        // therefore cover every presenter at once.
        c.presenter->onClick(item, &world.over.window);
        c.presenter->onLongClick(item, &world.over.window);
    }
    test::runPending();
    EXPECT_EQ(test::shownWidget<DialogRoute>(), nullptr);
    EXPECT_TRUE(world.packets().empty());
}

// Takes the pictures of all eight tiles and makes no checks of its own; the tests above cover the
// values.
TEST(SensorScreens, Screenshots) {
    test::ItemScreens world;
    const auto gas = makeGasSensorPresenter();
    const struct {
        ItemTypes kind;
        const char* name;
        const char* report;
    } gases[] = {
        {ItemTypes::co2Sensor, "co2", R"({"val": 812})"},
        {ItemTypes::tvocSensor, "tvoc", R"({"val": 240.5})"},
        {ItemTypes::coSensor, "co", R"({"val": 4})"},
        {ItemTypes::methaneSensor, "methane", R"({"val": 45})"},
        {ItemTypes::lpgSensor, "lpg", R"({"val": 15.5})"},
    };
    for (const auto& c : gases) {
        const auto item = world.items.building().findItem(test::itemIdOf(c.kind));
        // The reading is set before the shoot, so each tile the gallery asks for is made from an
        // item that already has it.
        item->onUpdateItem(parseJson(c.report));
        test::ScreenshotGallery::shoot(
            QStringLiteral("gas-sensor-tile-%1").arg(c.name), {120, 120},
            [&gas, item](const AppLocalizations&) { return gas->makeView(*item); });
    }
    const struct {
        ItemTypes kind;
        const char* name;
        std::unique_ptr<ItemPresenter> presenter;
    } pictures[] = {
        {ItemTypes::fireDetector, "fire-detector", makeFireDetectorPresenter()},
        {ItemTypes::pirSensor, "pir-sensor", makePirSensorPresenter()},
        {ItemTypes::wirelessSensor, "wireless-sensor", makeWirelessSensorPresenter()},
    };
    for (const auto& c : pictures) {
        const auto item = world.items.building().findItem(test::itemIdOf(c.kind));
        // The row is captured by reference because it owns the presenter, while the item handle is
        // captured by value. The row's name becomes part of the picture's name, so it must stay
        // distinct.
        test::ScreenshotGallery::shoot(
            QStringLiteral("sensor-tile-%1").arg(c.name), {120, 120},
            [&c, item](const AppLocalizations&) { return c.presenter->makeView(*item); });
    }
}

} // namespace
} // namespace halvoro
