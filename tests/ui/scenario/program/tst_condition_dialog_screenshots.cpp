// Every item, key, items action, measurement and sensor dialog in Persian, English and Arabic,
// each as a trigger where its kind has the not-changed-within control.
#include "../../uikit/ScreenshotGallery.h"
#include "EntryDialogWorld.h"
#include "core/model/scenario/program/actions/ThenItems.h"
#include "core/model/scenario/program/conditions/FireDetectorCondition.h"
#include "core/model/scenario/program/conditions/GasSensorCondition.h"
#include "core/model/scenario/program/conditions/InputCondition.h"
#include "core/model/scenario/program/conditions/ItemCondition.h"
#include "core/model/scenario/program/conditions/KeyCondition.h"
#include "core/model/scenario/program/conditions/LevelMeterCondition.h"
#include "core/model/scenario/program/conditions/LuxCondition.h"
#include "core/model/scenario/program/conditions/MultiMeterCondition.h"
#include "core/model/scenario/program/conditions/PowerSensorCondition.h"
#include "core/model/scenario/program/conditions/SensorCondition.h"
#include "core/model/scenario/program/conditions/ThermostatCondition.h"
#include "ui/scenario/program/conditions/EntryControls.h"
#include "ui/scenario/program/conditions/ThermostatConditionDialog.h"
#include "ui/toolkit/pickers/LabelRoller.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::EntryDialogWorld;

// Takes a picture of each condition dialog in three languages and checks its header and one body
// text. A row of the table holds the picture name, a factory for the condition, whether it opens
// as a trigger, and the expected texts. The gallery calls one lambda to build and open the dialog
// and another to inspect it, and both work on the same building world. The items action follows on
// its own, since it is opened through thenDialog and needs a record with entries.
struct Shot {
    const char* name;
    // Called anew for every language, so nothing a dialog writes into its record carries over to
    // the next picture.
    std::function<std::unique_ptr<SmartScenarioCondition>()> condition;
    bool trigger;
    // The title in fa, en and ar, and a text the body shows in every language.
    std::array<const char*, 3> titles;
    // Looked for in all three runs, so it must not depend on the language: an item's name from the
    // fixture, or a text that is Persian everywhere, like the level meter's.
    const char* shows;
};

// The result indexes the title arrays, which must stay in the order fa, en, ar. Everything but
// Persian and English counts as Arabic.
std::size_t languageIndex(Language language) {
    return language == Language::Persian ? 0 : language == Language::English ? 1 : 2;
}

TEST(ConditionDialogScreenshots, EveryDialogInThreeLanguages) {
    EntryDialogWorld world;
    const auto itemChosen = [] {
        auto record = std::make_unique<ItemCondition>();
        // An item and a state are preset here, so the picture shows a filled-in condition. Most
        // other rows start from a default record and still expect an item's name, which the dialog
        // has to supply by itself.
        record->id = EntryDialogWorld::idOf(ItemTypes::dimLight);
        record->st = 1;
        return record;
    };
    const auto thermostatRange = [] {
        auto record = std::make_unique<ThermostatCondition>();
        // A range uses both bounds, so the picture shows two values. One is negative and both have
        // a fraction, which covers the sign and the decimal part.
        record->compare = ThermostatCondition::kBetween;
        record->temp1 = -5.3;
        record->temp2 = 20.7;
        return record;
    };
    const auto multimeterRange = [] {
        auto record = std::make_unique<MultiMeterCondition>();
        // Again a range, this time with one and two decimals: 1.5 and 12.25.
        record->compare = MultiMeterCondition::kBetween;
        record->value1 = 1.5;
        record->value2 = 12.25;
        return record;
    };
    // The third value of a row opens the dialog as a trigger. It is false for the key, thermostat
    // and fire rows. Where a title is the same in all three places, the dialog is expected to show
    // that one text in every language.
    const Shot shots[] = {
        {"program-item-condition",
         itemChosen,
         true,
         {"تغییر وضعیت آیتم", "Item status change", "تغيير حالة العنصر"},
         "dimLight item"},
        {"program-key-condition",
         [] { return std::make_unique<KeyCondition>(); },
         false,
         {"کلید", "Key", "مفتاح"},
         "key item"},
        {"program-thermostat-condition",
         thermostatRange,
         false,
         {"دما و رطوبت", "Temp and Hum", "الحرارة والرطوبة"},
         "thermostat item"},
        {"program-multimeter-condition",
         multimeterRange,
         true,
         {"مولتی متر", "Multi Meter", "مقياس متعدد"},
         "multimeter item"},
        {"program-levelmeter-condition",
         [] { return std::make_unique<LevelMeterCondition>(); },
         true,
         {"شرط سطحسنج", "شرط سطحسنج", "شرط سطحسنج"},
         "وقتی سطح به 25% رسید"},
        {"program-motion-condition",
         [] { return std::make_unique<SensorCondition>(); },
         true,
         {"حضور یا عدم حضور", "Presence or Absence", "Presence or Absence"},
         "pirSensor item"},
        {"program-input-condition",
         [] { return std::make_unique<InputCondition>(); },
         true,
         {"وضعیت ورودی", "Input status", "Input status"},
         "input item"},
        {"program-lux-condition",
         [] { return std::make_unique<LuxCondition>(); },
         true,
         {"تغییر روشنایی", "Brightness change", "Brightness change"},
         "luxMeter item"},
        {"program-fire-condition",
         [] { return std::make_unique<FireDetectorCondition>(); },
         false,
         {"انتخاب سنسور اعلان حریق", "انتخاب سنسور اعلان حریق", "انتخاب سنسور اعلان حریق"},
         "fireDetector item"},
        {"program-power-condition",
         [] { return std::make_unique<PowerSensorCondition>(); },
         true,
         {"شرط تغییر وضعیت منبع", "شرط تغییر وضعیت منبع", "شرط تغییر وضعیت منبع"},
         "هنگامی که پاور powerSensor item وصل شد"},
        {"program-gas-condition",
         [] { return std::make_unique<GasSensorCondition>(); },
         true,
         {"شرط سنسور گاز", "شرط سنسور گاز", "شرط سنسور گاز"},
         "co2Sensor item"},
    };
    // Holds every record until the test ends, because an open dialog works on the record itself.
    // Eleven rows in three languages make 33 of them. Growing the vector moves the pointers, not
    // the records.
    std::vector<std::unique_ptr<SmartScenarioCondition>> records;
    for (const Shot& shot : shots) {
        const QStringList written = test::ScreenshotGallery::shootDialog(
            QString::fromLatin1(shot.name), {1280, 800},
            [&](const AppLocalizations& texts, QWidget* window) {
                // Has to come before conditionDialog, so that the dialog is built in the language
                // its title is checked against.
                world.application().language() = texts.language();
                // Stored first and passed on through back(), so the record already has its lasting
                // owner when the dialog takes a reference to it.
                records.push_back(shot.condition());
                DialogRoute::open(
                    window, conditionDialog(*records.back(),
                                            {world.context, world.buildingPtr(), shot.trigger}));
            },
            [&](QWidget* shown, const AppLocalizations& texts) {
                test::expectHeader(shown, texts,
                                   QString::fromUtf8(shot.titles[languageIndex(texts.language())]));
                // Checked in every language, not just in English, so a row whose text gets
                // translated would fail in the other two runs.
                test::expectShows(shown, QString::fromUtf8(shot.shows));
            });
        // One picture per language; fewer means that a language was not written.
        EXPECT_EQ(written.size(), 3);
    }

    // The items action with two entries, one toggled.
    std::vector<std::unique_ptr<ThenItems>> actions;
    // Not a row of the table, because Shot can only make conditions. The number of pictures is not
    // checked here.
    test::ScreenshotGallery::shootDialog(
        "program-items-action", {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            world.application().language() = texts.language();
            auto action = std::make_unique<ThenItems>();
            ThenItem on, toggled;
            on.id = EntryDialogWorld::idOf(ItemTypes::swLight);
            // The two entries differ in state, on and toggle, so one picture covers both ways an
            // entry can look.
            on.st = ThenItem::kOn;
            toggled.id = EntryDialogWorld::idOf(ItemTypes::fan);
            toggled.st = ThenItem::kToggle;
            // Copies both entries into the action, so the local ones may end with the lambda.
            // Their order here is the order in the action's list.
            action->items = {on, toggled};
            actions.push_back(std::move(action));
            // No program is passed, unlike for the other action pictures: the items dialog is
            // opened with just the context and the building.
            DialogRoute::open(window,
                              thenDialog(*actions.back(), {world.context, world.buildingPtr()}));
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            const char* titles[] = {"تغییر وضعیت آیتم", "Item status change", "تغيير حالة العنصر"};
            test::expectHeader(shown, texts,
                               QString::fromUtf8(titles[languageIndex(texts.language())]));
            // Only the first entry's name is checked; the toggled fan is covered by the picture
            // alone.
            test::expectShows(shown, QStringLiteral("swLight item"));
        });
}

} // namespace
} // namespace halvoro
