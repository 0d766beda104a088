// A thermostat's tile, its tap and long press, and its dialog with the calibration panel and the
// choice of another thermostat: driven through their widgets, with what reaches the board.
#include "../ItemDialogWorld.h"
#include "../ShownWidget.h"
#include "core/model/building/Building.h"
#include "core/model/items/thermostat/Thermostat.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/thermostat/ThermostatDialog.h"
#include "ui/items/thermostat/ThermostatPresenter.h"
#include "ui/items/thermostat/ThermostatView.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ExpandableSection.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace halvoro {
namespace {

// Must differ from the ids in itemRecordsOfEveryKind, because the chooser test tells the two
// thermostats apart by it.
constexpr std::int64_t kSecondId = 3028;

// Every kind, and with `second` a second thermostat in the same building.
Json records(bool second) {
    Json all = test::itemRecordsOfEveryKind();
    if (!second) return all;
    // The records are indexed by the number of their kind. Copying the whole record keeps the
    // remaining fields equal, and with them the place in the building; just id and name are
    // replaced.
    Json other = all[static_cast<std::size_t>(ItemTypes::thermostat)];
    other["id"] = kSecondId;
    other["name"] = "Bedroom air";
    all.push_back(other);
    return all;
}

// With the default there is one thermostat, and the dialog then has no chooser; passing true adds
// the second. sensor() looks the item up by kind on each call and reaches the same object, so
// options set through one call hold for the next.
struct ThermostatWorld : test::ItemDialogWorld {
    explicit ThermostatWorld(bool second = false) : ItemDialogWorld(records(second)) {}
    std::shared_ptr<Thermostat> sensor() { return items.item<Thermostat>(ItemTypes::thermostat); }
    ThermostatDialog* open() {
        return ItemDialogWorld::open(new ThermostatDialog(sensor(), context));
    }
};

TEST(ThermostatTile, ShowsWhatTheSensorMeasuresOrItsPictureAlone) {
    ThermostatWorld world;
    const auto sensor = world.sensor();
    sensor->onUpdateItem(parseJson(R"({"temp": 23.46, "hum": 40})"));
    // The first field of Shown means the picture alone. A flag counts when it is the number 1: the
    // last row has has_temp as true and still shows no temperature. 23.46 is rounded to 23.5, and
    // 40 gets its decimal.
    const struct {
        const char* options;
        ThermostatView::Shown shown;
    } cases[] = {
        {R"({"type": "AM2301", "has_temp": 1})", {false, "23.5", ""}},
        {R"({"has_temp": 1, "has_humidity": 1})", {false, "23.5", "40.0"}},
        {R"({"has_humidity": 1})", {false, "", "40.0"}},
        {R"({"has_temp": true, "has_humidity": 0})", {true, "", ""}},
    };
    for (const auto& c : cases) {
        // The options are replaced after the report. The first row therefore expects no humidity
        // although 40 was reported, since its options do not name it.
        sensor->options = parseJson(c.options);
        ThermostatView view(*sensor, Qt::white);
        EXPECT_EQ(view.shown(), c.shown) << c.options;
    }
}

// The columns of `picture` within `band` that hold the ink (a green no picture of the tile
// holds): where the reading was drawn.
std::pair<int, int> inkColumns(const QImage& picture, const QRect& band) {
    // Starting from the far ends makes an empty result recognisable: without ink the pair is
    // {width, -1}, with first greater than last.
    int first = picture.width();
    int last = -1;
    for (int y = std::max(0, band.top()); y <= std::min(picture.height() - 1, band.bottom()); ++y)
        for (int x = std::max(0, band.left()); x <= std::min(picture.width() - 1, band.right());
             ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            // Faint edge pixels below alpha 64 are skipped, and so is anything whose green does
            // not lead red and blue by 64. White fails, for instance, as 255 is less than 255 +
            // 64, while the ink (0, 255, 0) passes.
            if (pixel.alpha() < 64 || pixel.green() < pixel.red() + 64 ||
                pixel.green() < pixel.blue() + 64)
                continue;
            first = std::min(first, x);
            last = std::max(last, x);
        }
    return {first, last};
}

// A small tile (a region card's cell) shrinks the type rather than cut a digit off: "23." or
// "3.0" would read as another temperature. Readings run left to right in either direction.
TEST(ThermostatTile, ReadingsAreDrawnWholeOnSmallTilesInEitherDirection) {
    ThermostatWorld world;
    const auto sensor = world.sensor();
    sensor->options = parseJson(R"({"has_temp": 1, "has_humidity": 1})");
    // The minus sign and the wide digits make both readings long, which is what strains the
    // smallest tiles.
    sensor->onUpdateItem(parseJson(R"({"temp": -23.5, "hum": 88.8})"));
    const QColor ink(0, 255, 0);
    for (const int side : {40, 56, 72, 160})
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            SCOPED_TRACE(testing::Message()
                         << side << " px, " << (direction == Qt::RightToLeft ? "rtl" : "ltr"));
            ThermostatView view(*sensor, ink);
            view.setLayoutDirection(direction);
            view.resize(side, side);
            QImage picture(view.size(), QImage::Format_ARGB32);
            // A new QImage holds undefined pixels, which could pass for ink.
            picture.fill(Qt::transparent);
            view.render(&picture);
            const auto rows = view.rows();
            ASSERT_EQ(rows.size(), 2u);
            EXPECT_EQ(rows[0].reading, "-23.5");
            EXPECT_EQ(rows[1].reading, "88.8");
            for (const auto& row : rows) {
                // The band runs from just right of the picture to the tile's edge, at the height
                // of the text. With a picture ending at 15.6 on a 40 px tile it starts at column
                // 16 and is 24 wide, so it ends at column 39. Ink that strays beyond the text's
                // own rectangle is still seen.
                const QRect band(int(row.picture.right()) + 1, int(row.text.top()),
                                 side - int(row.picture.right()) - 1, int(row.text.height()));
                const auto [first, last] = inkColumns(picture, band);
                // Also guards the arithmetic below, which would be meaningless for the pair
                // {width, -1}.
                ASSERT_LE(first, last) << row.reading.toStdString() << " not drawn";
                // Wider than the reading less its first or its last character.
                const QFontMetricsF metrics(row.font);
                // For -23.5 the candidates are "23.5" and "-23."; the wider one is the most ink a
                // reading with an end character missing could leave. It is measured in the row's
                // own font, which is the shrunken one on small tiles.
                const double cut =
                    std::max(metrics.tightBoundingRect(row.reading.mid(1)).width(),
                             metrics.tightBoundingRect(row.reading.chopped(1)).width());
                EXPECT_GT(last - first + 1, cut + 1) << row.reading.toStdString() << " cut";
                // Ink in the last column, side - 1, may have been clipped by the edge, so that
                // column must stay empty.
                EXPECT_LT(last, side - 1) << row.reading.toStdString() << " runs off the tile";
                // Holds for right-to-left as well: the reading stays to the right of its picture
                // and is not mirrored.
                EXPECT_LE(first - row.picture.right(), 12) << "the reading follows its picture";
            }
        }
}

TEST(ThermostatTile, TapAsksTheStateAndOpensTheDialogALongPressOnlyAsks) {
    ThermostatWorld world;
    const auto presenter = makeThermostatPresenter(world.context);
    const Json request{{"id", world.sensor()->id}, {"com", 7}};
    presenter->onLongClick(world.sensor(), &world.over.window);
    test::runPending();
    // packets() takes the packets out, so the same single request expected after the tap is a new
    // one, and it shows that opening the dialog adds none of its own.
    EXPECT_EQ(world.packets(), std::vector<Json>{request});
    EXPECT_EQ(test::shownWidget<ThermostatDialog>(), nullptr);
    presenter->onClick(world.sensor(), &world.over.window);
    ASSERT_NE(test::waitShown<ThermostatDialog>(), nullptr);
    EXPECT_EQ(world.packets(), std::vector<Json>{request});
}

TEST(ThermostatDialog, OnlyAdministratorsAndEmployeesCalibrateEachMeasuredQuantity) {
    ThermostatWorld world;
    world.items.building().isAdmin = false;
    auto* plain = world.open();
    // Without the right, the button and the panel are absent altogether (null), not merely hidden.
    EXPECT_EQ(plain->settingsButton(), nullptr);
    EXPECT_EQ(plain->calibrationPanel(), nullptr);
    EXPECT_EQ(plain->chooseButton(), nullptr) << "a single thermostat";
    world.over.route->reject();

    // The right is granted before a second dialog is opened; the first was built without the
    // controls.
    world.items.building().isAdmin = true;
    const auto sensor = world.sensor();
    // These options name temperature alone, so the humidity card and block exist but are hidden
    // until a report brings humidity.
    sensor->options = Json{{"type", "AM2301"}, {"has_temp", 1}};
    auto* dialog = world.open();
    ASSERT_NE(dialog->settingsButton(), nullptr);
    EXPECT_FALSE(dialog->calibrationPanel()->expand());
    dialog->settingsButton()->click();
    EXPECT_TRUE(dialog->calibrationPanel()->expand());
    EXPECT_FALSE(dialog->temperatureCalibration().card->isHidden());
    EXPECT_TRUE(dialog->humidityCalibration().card->isHidden());
    EXPECT_TRUE(dialog->humidityBlock()->isHidden()) << "only what the sensor measures";

    QSlider* slider = dialog->temperatureCalibration().slider;
    slider->setSliderDown(true);
    // With the slider still held down the label already follows, before the release.
    slider->setValue(-2);
    EXPECT_EQ(dialog->temperatureCalibration().value->text(),
              withUnit("-2.0", QString::fromUtf8(" درجه")));
    slider->setSliderDown(false);
    const auto sent = world.packets();
    // The whole drag makes one packet. Comparing the dump also fixes the order of the keys, the
    // -2.0 written with its decimal, and humCal present as null beside the changed tempCal.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].dump(), R"({"id":)" + std::to_string(sensor->id) +
                                  R"(,"com":1,"tempCal":-2.0,"humCal":null})");

    // The dialog is already open when humidity first arrives, so the hidden card has to appear
    // through the update.
    sensor->onUpdateItem(Json{{"hum", 55.5}, {"humCal", 4}});
    EXPECT_FALSE(dialog->humidityCalibration().card->isHidden()) << "it learned humidity";
    EXPECT_EQ(dialog->humidityCalibration().value->text(),
              withUnit("4.0", QString::fromUtf8(" درصد")));
    EXPECT_EQ(dialog->humidityValue()->text(), "55.5");
}

TEST(ThermostatDialog, AnInvalidReadingIsMarkedAndAnotherThermostatCanBeChosen) {
    ThermostatWorld world(true);
    const auto sensor = world.sensor();
    // An invalid reading stays visible, in red and with the warning, instead of being blanked.
    sensor->onUpdateItem(parseJson(R"({"temp": 24, "valid": false})"));
    auto* dialog = world.open();
    EXPECT_FALSE(dialog->warning()->isHidden());
    EXPECT_EQ(dialog->temperatureValue()->text(), "24.0");
    EXPECT_TRUE(dialog->temperatureValue()->styleSheet().contains("#ff5252"));
    sensor->onUpdateItem(parseJson(R"({"valid": true})"));
    EXPECT_TRUE(dialog->warning()->isHidden());
    EXPECT_FALSE(dialog->temperatureValue()->styleSheet().contains("#ff5252"));

    ASSERT_NE(dialog->chooseButton(), nullptr);
    dialog->chooseButton()->click();
    auto* picker = test::waitShown<PickerList>();
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->entries().size(), 2u);
    // The second record was appended after the others, and the list shows it as entry 1.
    QTest::mouseClick(picker->entries()[1], Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return dialog->sensor()->id == kSecondId; }));
    EXPECT_TRUE(world.packets().empty()) << "no state request for the chosen one";
    EXPECT_FALSE(dialog->warning()->isHidden()) << "the chosen one has no valid reading yet";
    // Fed to the chosen item: the label can show 19.5 only if the dialog now listens to that one
    // and no longer to the first.
    dialog->sensor()->onUpdateItem(parseJson(R"({"temp": 19.5, "valid": true})"));
    EXPECT_EQ(dialog->temperatureValue()->text(), "19.5");
}

TEST(ThermostatScreens, Screenshots) {
    ThermostatWorld world(true);
    world.items.building().isAdmin = true;
    world.sensor()->onUpdateItem(
        parseJson(R"({"temp": 23.5, "hum": 41.2, "valid": true, "tempCal": -1, "humCal": 3})"));
    test::ScreenshotGallery::shootDialog(
        "thermostat-dialog", {1280, 800},
        [&world](const AppLocalizations& texts, QWidget* window) {
            world.language = texts.language();
            auto* dialog = new ThermostatDialog(world.sensor(), world.context);
            DialogRoute::open(window, dialog);
            // Unfolds the calibration panel; its two captions are among the texts checked below.
            dialog->settingsButton()->click();
        },
        [](QWidget* shown, const AppLocalizations&) {
            // The captions are expected in Persian whatever language the shot uses, which is why
            // the localizations go unused here.
            test::expectShows(shown, std::string_view("کالیبر دما"));
            test::expectShows(shown, std::string_view("کالیبر رطوبت"));
            test::expectShows(shown, std::string_view("23.5"));
            test::expectShows(shown, std::string_view("41.2"));
        });
    const struct {
        const char* name;
        const char* options;
    } tiles[] = {{"temperature", R"({"has_temp": 1})"},
                 {"both", R"({"has_temp": 1, "has_humidity": 1})"},
                 {"none", R"({"type": "AM2301"})"}};
    for (const auto& tile : tiles)
        test::ScreenshotGallery::shoot(QStringLiteral("thermostat-tile-%1").arg(tile.name),
                                       {160, 160}, [&world, tile](const AppLocalizations&) {
                                           // The tiles share one sensor, so its options are
                                           // replaced before each view is built. The last entry
                                           // has neither flag and leaves the picture alone.
                                           world.sensor()->options = parseJson(tile.options);
                                           return new ThermostatView(*world.sensor(), Qt::white);
                                       });
    // As a region card's cell shows it.
    world.sensor()->onUpdateItem(parseJson(R"({"temp": 23.0, "hum": 41.2})"));
    test::ScreenshotGallery::shoot(
        QStringLiteral("thermostat-tile-small"), {56, 56},
        [&world](const AppLocalizations&) {
            // Both flags are set again, because the loop above ended with options that show no
            // reading.
            world.sensor()->options = parseJson(R"({"has_temp": 1, "has_humidity": 1})");
            return new ThermostatView(*world.sensor(), Qt::white);
        },
        [](QWidget* shown, const AppLocalizations&) {
            const auto rows = static_cast<ThermostatView*>(shown)->rows();
            ASSERT_EQ(rows.size(), 2u);
            EXPECT_EQ(rows[0].reading, "23.0");
            EXPECT_EQ(rows[1].reading, "41.2");
            for (const auto& row : rows)
                EXPECT_LE(row.text.right(), shown->width()) << row.reading.toStdString();
        });
}

} // namespace
} // namespace halvoro
