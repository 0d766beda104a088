// A touch-key panel's tiles, its dialog and its lock dialog: driven through their widgets, with
// what reaches the board and what shows.
#include "../../toolkit/DialogWindow.h"
#include "../ItemDialogWorld.h"
#include "../ShownWidget.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/items/touchkey/TouchKeyToggle.h"
#include "core/model/scenario/Scenario.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ItemWorld.h"
#include "ui/items/common/ItemRow.h"
#include "ui/items/touchkey/TouchKeyPresenter.h"
#include "ui/items/touchkey/TouchKeyToggleDialog.h"
#include "ui/items/touchkey/TouchKeyToggleView.h"
#include "ui/items/touchkey/TouchkeyLockDialog.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/LongPress.h"
#include "ui/toolkit/pickers/CircleColorPicker.h"
#include "ui/toolkit/pickers/ColorPickerDialog.h"
#include "ui/toolkit/pickers/NumberWheel.h"
#include "ui/toolkit/pickers/PersianTimePickerDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pickers/RgbSliders.h"
#include "ui/toolkit/pickers/SliderPickerDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using Row = TouchKeyToggleDialog::Row;
using Form = TouchKeyToggleView::Form;
using TouchKeyUnit = PersianTimePickerDialog::Unit;

// Keys 1 to 8: a light, scene 5, the cooler, a light (red up), a light (dim down), a light
// (pump), a light (close) and an item the building does not have.
const std::vector<int> kEveryFunction = {1, 2, 1, 5, 4, 11, 13, 1};
// Keys 1, 2 and 8 switch items, key 3 is a scene key, the rest have no function.
const std::vector<int> kThreeToggles = {1, 1, 2, 0, 0, 0, 0, 1};
// Key 8 is bound to this id. Its function code still gives it a picture, but no item is found to
// name it, so its label stays empty.
constexpr std::int64_t kMissingItem = 999;

// Starts from one record of each kind and gives the touch-key panel a fresh options object: a
// catalogue kind and an item id for each of its eight keys. Options the record had before are
// dropped.
Json touchKeyAccountItems() {
    Json items = test::itemRecordsOfEveryKind();
    const std::int64_t light = test::itemIdOf(ItemTypes::swLight);
    Json options = {{"touch_key_type_id", 3}};
    // The second entry is a scene id, not an item id: it matches the "5" that addScenes() gives to
    // Morning.
    const std::int64_t bound[] = {
        light, 5, test::itemIdOf(ItemTypes::wac), light, light, light, light, kMissingItem};
    // Option names count keys from 1 and the array from 0, so key_3_item_id takes bound[2], the
    // cooler.
    for (int key = 1; key <= 8; ++key)
        options["key_" + std::to_string(key) + "_item_id"] = bound[key - 1];
    // The enum value serves as the index, so this relies on the records being listed in the order
    // of ItemTypes.
    items[static_cast<std::size_t>(ItemTypes::touchKey)]["options"] = options;
    return items;
}

// Name and title get the same text, so an expected label holds whichever of the two a widget
// reads.
std::shared_ptr<Scenario> scene(const char* id, const char* name) {
    auto made = std::make_shared<Scenario>();
    made->id = id;
    made->name = name;
    made->title = name;
    return made;
}

// The codes overwrite key_1, key_2 and so on in the account's first touch-key kind, before the
// world is built from that account. The panel's options name kind 3, so that first entry has to be
// kind 3 for the codes to reach the panel. Codes cannot be changed afterwards through this struct:
// a test that needs others builds a second world.
struct TouchKeyWorld : test::ItemDialogWorld {
    explicit TouchKeyWorld(std::vector<int> codes = kEveryFunction)
        : ItemDialogWorld(touchKeyAccountItems(), [codes](Json& account) {
              for (std::size_t key = 0; key < codes.size(); ++key)
                  account["touchKeyTypes"][0]["key_" + std::to_string(key + 1)] = codes[key];
          }) {}

    std::shared_ptr<TouchKeyToggle> panel() {
        return items.item<TouchKeyToggle>(ItemTypes::touchKey);
    }
    // Replaces the building's scenes. A world has none until this is called, which the scene-key
    // test depends on. The order matters too: Night is the second entry of the picker.
    void addScenes() { items.building().scenarios = {scene("5", "Morning"), scene("7", "Night")}; }
    // The only packet sent since the last call, without its id.
    Json sentOnce() {
        // EXPECT_EQ does not end the function, so an empty list has to be caught before front().
        // The null Json returned then makes the caller's comparison fail instead of crashing the
        // run.
        const auto sent = packets();
        EXPECT_EQ(sent.size(), 1u);
        if (sent.empty()) return Json();
        Json packet = sent.front();
        // The id is checked here once and then removed, so that tests can compare a whole packet
        // against its command fields alone.
        EXPECT_EQ(packet["id"], panel()->id);
        packet.erase("id");
        return packet;
    }
    // This name hides the base class's open(), so the call has to be qualified to find the
    // overload that takes a dialog.
    TouchKeyToggleDialog* open() {
        return ItemDialogWorld::open(new TouchKeyToggleDialog(panel(), context));
    }
    // Opens the lock dialog by way of openDialog() with the theme and keeps the route in `over`,
    // where closed() can later tell that it went. Can be called again in the same world once the
    // earlier dialog has closed.
    TouchkeyLockDialog* openLocks() {
        auto* dialog = new TouchkeyLockDialog(panel(), context);
        over.route = openDialog(&over.window, dialog, context.theme);
        test::runPending();
        // Packets sent while opening are dropped after the event loop has run, so a later
        // sentOnce() counts what the test's own clicks cause.
        items.app.sent.clear();
        return dialog;
    }
};

// The key number each cell shows, 0 for an empty cell.
std::vector<std::int64_t> shownKeys(const TouchKeyToggleView& view) {
    std::vector<std::int64_t> keys;
    for (int cell = 0; cell < TouchKeyToggleView::kCells; ++cell)
        keys.push_back(view.cell(cell)->key() ? view.cell(cell)->key()->key : 0);
    return keys;
}

// Holds `cell` until its long press ran, then lets go.
void hold(TouchKeyCell* cell) {
    QTest::mousePress(cell, Qt::LeftButton);
    // The release has to wait for the long press to be registered, or it would count as a tap: the
    // scene-key test expects com 4 after a hold and com 2 after a click. ASSERT_TRUE needs a void
    // function and leaves this helper alone, not the calling test.
    ASSERT_TRUE(test::waitUntil([cell] { return cell->longPress()->wasLong(); }));
    QTest::mouseRelease(cell, Qt::LeftButton);
}

// Eight keys go into nine cells: cells 0 to 6 show keys 1 to 7, cell 7 stays empty and cell 8
// shows key 8.
TEST(TouchKeyTile, EightKeysFillTheGridAroundTheEmptyMiddleOfTheLastRow) {
    TouchKeyWorld world;
    TouchKeyToggleView view(*world.panel(),
                            {.form = Form::Tile, .language = nullptr, .onSceneKey = {}});
    view.resize(300, 300);
    view.show();
    EXPECT_EQ(shownKeys(view), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 0, 8}));
    EXPECT_LT(view.cell(0)->x(), view.cell(1)->x()) << "left to right whatever the language";
    // Cells 6, 7 and 8 form the last row, so an equal y puts key 8 on the line of key 7, with the
    // gap between them.
    EXPECT_EQ(view.cell(8)->y(), view.cell(6)->y());
    EXPECT_TRUE(view.cell(0)->testAttribute(Qt::WA_TransparentForMouseEvents))
        << "the main tile's tap is the panel's";
}

TEST(TouchKeyTile, APanelWithoutItsCatalogueKindShowsNineEmptyCells) {
    TouchKeyWorld world;
    // Kind 404 is not in the catalogue. An item bound to key 1 is left in on purpose: without a
    // kind to give the key its function, the binding alone must not fill a cell.
    world.panel()->options = Json{{"touch_key_type_id", 404}, {"key_1_item_id", 1}};
    TouchKeyToggleView view(*world.panel(),
                            {.form = Form::Tile, .language = nullptr, .onSceneKey = {}});
    EXPECT_EQ(shownKeys(view), std::vector<std::int64_t>(9, 0));
}

// One view is kept through the whole test, so its pictures and labels have to follow a changed
// language and newly reported scenes without being rebuilt.
TEST(TouchKeyTile, PicturesAndLabelsFollowTheKeysFunctions) {
    TouchKeyWorld world;
    world.addScenes();
    const auto panel = world.panel();
    TouchKeyToggleView view(
        *panel, {.form = Form::Labelled, .language = &world.language, .onSceneKey = {}});
    // Keys 1 to 7 sit one cell before their number, while key 8 skips the empty cell 7 and sits in
    // cell 8.
    const auto cellOf = [&view](int key) { return view.cell(key == 8 ? 8 : key - 1); };
    // Keys 1 and 3 are named after their items and key 2 after its scene, so these read the same
    // in both languages. Keys 4 to 7 are named after their function and are translated, although
    // the same light is bound to them as to key 1.
    const struct {
        int key;
        ImagesList picture;
        const char* english;
        const char* persian;
    } cases[] = {
        {1, ImagesList::KeyButtonLamp, "swLight item", "swLight item"},
        {2, ImagesList::KeyButtonScene, "Morning", "Morning"},
        {3, ImagesList::KeyButtonCooler, "wac item", "wac item"},
        {4, ImagesList::TouchKeyButtonRight, "Increasered", "افزایشقرمز"},
        {5, ImagesList::TouchKeyButtonLeft, "Decrease", "کاهش"},
        {6, ImagesList::KeyButtonPump, "Pump", "پمپ"},
        {7, ImagesList::KeyButtonClose, "close", "بستن"},
        {8, ImagesList::KeyButtonLamp, "", ""},
    };
    for (const Language language : {Language::English, Language::Persian}) {
        // The view was given the address of world.language, so assigning to it is enough for the
        // next label() to come out in the new language.
        world.language = language;
        for (const auto& c : cases) {
            EXPECT_EQ(cellOf(c.key)->picture(), c.picture) << c.key;
            EXPECT_EQ(cellOf(c.key)->label(),
                      QString::fromUtf8(language == Language::English ? c.english : c.persian))
                << c.key;
        }
    }
    world.language = Language::English;
    // A long-press scene is added in brackets, and 0 means there is none. An unknown id in either
    // place gives the general word: scene 5 with long scene 8 shows "scenario" although Morning
    // exists, and so does scene 6.
    const std::pair<const char*, const char*> scenes[] = {
        {R"({"key": 2, "scene": 5, "longScene": 7})", "Morning ( Night )"},
        {R"({"key": 2, "scene": 5, "longScene": 0})", "Morning"},
        {R"({"key": 2, "scene": 5, "longScene": 8})", "scenario"},
        {R"({"key": 2, "scene": 6})", "scenario"},
    };
    for (const auto& [entry, label] : scenes) {
        // The reported scene wins over the one bound in the options: key 2 stays bound to scene 5,
        // yet a report of scene 6 no longer shows Morning.
        panel->onUpdateItem(Json{{"scenes", Json::array({parseJson(entry)})}});
        EXPECT_EQ(cellOf(2)->label(), label) << entry;
    }
}

// The dialog is opened before the building has scenes and stays open when they are added, so the
// list has to be looked up at the moment of the press.
TEST(TouchKeyTile, SceneKeysTakeTheirScenesOnlyWhereTheBuildingHasScenes) {
    TouchKeyWorld world;
    auto* dialog = world.open();
    TouchKeyCell* sceneKey = dialog->keys()->cell(1);
    TouchKeyCell* lightKey = dialog->keys()->cell(0);
    QTest::mouseClick(sceneKey, Qt::LeftButton);
    test::runPending();
    EXPECT_EQ(test::shownWidget<PickerList>(), nullptr) << "no scenes, no choice";

    world.addScenes();
    QTest::mouseClick(lightKey, Qt::LeftButton);
    test::runPending();
    EXPECT_EQ(test::shownWidget<PickerList>(), nullptr) << "only scene keys react";
    // Both rounds choose the same scene on the same key. What differs is the command: a tap sends
    // com 2 and a hold sends com 4.
    for (const bool held : {false, true}) {
        if (held)
            hold(sceneKey);
        else
            QTest::mouseClick(sceneKey, Qt::LeftButton);
        auto* picker = test::waitShown<PickerList>();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->title(), "select the scenario");
        ASSERT_EQ(picker->entries().size(), 2u);
        // Entries follow the building's list, so index 1 is Night, which gives scene 7 in the
        // packet.
        QTest::mouseClick(picker->entries()[1], Qt::LeftButton);
        // The choice may reach the board after the click has returned. sentOnce() does not wait,
        // so the packet has to be there before it is called.
        ASSERT_TRUE(test::waitUntil([&world] { return !world.items.app.sent.all.empty(); }));
        EXPECT_EQ(world.sentOnce(), Json({{"com", held ? 4 : 2}, {"key", 2}, {"scene", 7}}));
        // The picker of the first round must be gone before the second begins, or waitShown()
        // could return the old one.
        ASSERT_TRUE(test::waitUntil([] { return !test::shownWidget<PickerList>(); }));
    }
}

TEST(TouchKeyTile, TapAsksTheStateAndTheScenesThenOpensTheDialog) {
    TouchKeyWorld world;
    const auto presenter = makeTouchKeyPresenter(world.context);
    // Clears whatever building the world and the presenter sent, so the counts below belong to the
    // tap.
    world.items.app.sent.clear();
    presenter->onClick(world.panel(), &world.over.window);
    EXPECT_EQ(world.items.app.sent.count(CommandTypes::COMM_BR_GET_SCENES), 1u);
    // packets() holds just the state request, com 7. The request for the scenes does not appear
    // there and is counted by its command type above.
    EXPECT_EQ(world.packets(), std::vector<Json>({Json{{"id", world.panel()->id}, {"com", 7}}}));
    EXPECT_NE(test::waitShown<TouchKeyToggleDialog>(), nullptr);
}

// Version 34 hides both logo rows and version 33 shows them, while the row for the on colour shows
// in either case. The lock row depends on the panel's report instead.
TEST(TouchKeyDialog, LockRowFollowsTheReportAndLogoRowsTheBoardsVersion) {
    TouchKeyWorld world;
    // The version is set before the dialog is opened. For the other version the test opens a
    // second dialog, whereas the lock row is expected to change in the open one.
    world.items.mainBoard().versionId = 34;
    auto* dialog = world.open();
    EXPECT_TRUE(dialog->row(Row::KeyLock)->isHidden());
    EXPECT_TRUE(dialog->row(Row::LogoColor)->isHidden());
    EXPECT_TRUE(dialog->row(Row::LogoBrightness)->isHidden());
    EXPECT_FALSE(dialog->row(Row::OnColor)->isHidden());
    world.panel()->onUpdateItem(Json{{"lockable", 1}});
    EXPECT_FALSE(dialog->row(Row::KeyLock)->isHidden()) << "shown without reopening";

    world.items.mainBoard().versionId = 33;
    auto* older = world.open();
    EXPECT_FALSE(older->row(Row::LogoColor)->isHidden());
    EXPECT_FALSE(older->row(Row::LogoBrightness)->isHidden());
}

// The two brightnesses start at different values, 80 and 25, so a picker wired to the wrong one
// would show it.
TEST(TouchKeyDialog, BrightnessPickersStartAtTheirOwnValueAndTheRowShowsTheChoiceAtOnce) {
    TouchKeyWorld world;
    // The logo brightness row is hidden at version 34, and this test has to click it.
    world.items.mainBoard().versionId = 33;
    world.panel()->onUpdateItem(Json{{"keyBrightness", 80}, {"logoBrightness", 25}});
    auto* dialog = world.open();
    QTest::mouseClick(dialog->row(Row::LogoBrightness)->button(), Qt::LeftButton);
    auto* logo = test::waitShown<SliderPickerDialog>();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->title(), "Logo brightness");
    EXPECT_EQ(logo->slider()->value(), 25);
    DialogRoute::closeEnclosing(logo);
    // Closing may finish later, and the next waitShown() looks for the same dialog class, so the
    // first picker has to be gone by then.
    ASSERT_TRUE(test::waitUntil([] { return !test::shownWidget<SliderPickerDialog>(); }));
    EXPECT_TRUE(world.packets().empty()) << "closing a picker sends nothing";

    QTest::mouseClick(dialog->row(Row::KeyBrightness)->button(), Qt::LeftButton);
    auto* key = test::waitShown<SliderPickerDialog>();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->title(), "key brightness");
    EXPECT_EQ(key->slider()->value(), 80);
    key->slider()->setValue(40);
    QTest::mouseClick(key->okButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&world] { return !world.items.app.sent.all.empty(); }));
    // The packet carries both brightnesses and `config` tells which setting was changed: 4 goes
    // with the key brightness, now 40, while the logo's 25 travels along unchanged.
    const Json sent = world.sentOnce();
    EXPECT_EQ(sent["com"], 1);
    EXPECT_EQ(sent["config"], 4);
    EXPECT_EQ(sent["keyBrightness"], 40);
    EXPECT_EQ(sent["logoBrightness"], 25);
    EXPECT_EQ(sent["all"], false);
    // No report has come from the board at this point, so the 40 in the row comes from the choice
    // itself.
    EXPECT_EQ(test::withoutMarks(dialog->row(Row::KeyBrightness)->text()),
              " Key night brightness : 40 %");
}

// The picker starts at black, so raising green alone to 255 must give exactly (0, 255, 0). Red and
// blue show that the other sliders were left as they were.
TEST(TouchKeyDialog, AColourPickedOnTheSlidersGoesAsItsOwnSetting) {
    TouchKeyWorld world;
    auto* dialog = world.open();
    QTest::mouseClick(dialog->row(Row::OffColor)->button(), Qt::LeftButton);
    auto* picker = test::waitShown<ColorPickerDialog>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->color().rgb(), QColor(Qt::black).rgb()) << "it starts at the off colour";
    picker->sliders()->slider(RgbSliders::Green)->setValue(255);
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&world] { return !world.items.app.sent.all.empty(); }));
    const Json sent = world.sentOnce();
    // Both colours are in the packet. Config 2 marks the off colour as the changed one, and the on
    // colour goes along as the white it already was.
    EXPECT_EQ(sent["config"], 2);
    EXPECT_EQ(sent["offColor"], Json({{"r", 0}, {"g", 255}, {"b", 0}}));
    EXPECT_EQ(sent["onColor"], Json({{"r", 255}, {"g", 255}, {"b", 255}}));
    EXPECT_EQ(world.panel()->offColor, Color::opaque(0, 255, 0)) << "kept at once";
}

// Both rows send config 0, which names no single setting, and differ in the `all` flag: true for
// all keys, false for the region. The packets are read straight after the clicks, so both must be
// sent within the click.
TEST(TouchKeyDialog, SaveForAllKeysAndForTheRegion) {
    TouchKeyWorld world;
    auto* dialog = world.open();
    QTest::mouseClick(dialog->row(Row::SaveForAll)->button(), Qt::LeftButton);
    const Json all = world.sentOnce();
    EXPECT_EQ(all["config"], 0);
    EXPECT_EQ(all["all"], true);
    QTest::mouseClick(dialog->row(Row::SaveForRegion)->button(), Qt::LeftButton);
    const Json region = world.sentOnce();
    EXPECT_EQ(region["config"], 0);
    EXPECT_EQ(region["all"], false);
}

TEST(TouchKeyLockDialog, OnlyToggleKeysCanBeLockedAndSaveSendsTheLockedOnes) {
    TouchKeyWorld world(kThreeToggles);
    // Key 1 starts locked, so the test can unlock one key and lock another and see both changes in
    // a single packet.
    world.panel()->onUpdateItem(Json{{"lockable", 1}, {"lockStatus", Json::array({1})}});
    auto* dialog = world.openLocks();
    // The cast gives null for a cell that holds something other than a lock button, which is how
    // the checks tell empty cells apart.
    const auto button = [dialog](int cell) {
        return dynamic_cast<KeyLockButton*>(dialog->cell(cell));
    };
    ASSERT_NE(button(0), nullptr);
    ASSERT_NE(button(1), nullptr);
    ASSERT_NE(button(8), nullptr);
    // Cell 2 belongs to scene key 3, cells 3 to 6 to keys 4 to 7, which have no function, and cell
    // 7 is the gap in the last row.
    for (int cell = 2; cell <= 7; ++cell)
        EXPECT_EQ(button(cell), nullptr) << cell << ": an empty cell";
    EXPECT_TRUE(button(0)->locked());
    EXPECT_FALSE(button(1)->locked());
    EXPECT_FALSE(button(8)->locked());
    // keyLocks() counts from 0, so index 2 is key 3. It has no lock value at all, which is
    // different from being unlocked.
    EXPECT_EQ(dialog->keyLocks()[2].second, std::nullopt) << "the scene key is never locked";
    EXPECT_LT(button(0)->x(), button(1)->x()) << "left to right whatever the language";

    // Each click flips one lock: key 8 becomes locked and key 1 unlocked, so the saved list has to
    // be [8] and not [1, 8].
    QTest::mouseClick(button(8), Qt::LeftButton);
    QTest::mouseClick(button(0), Qt::LeftButton);
    EXPECT_TRUE(button(8)->locked());
    EXPECT_FALSE(button(0)->locked());
    QTest::mouseClick(dialog->durationRow()->button(), Qt::LeftButton);
    auto* picker = test::waitShown<PersianTimePickerDialog>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->wheel(TouchKeyUnit::Day), nullptr);
    EXPECT_EQ(picker->wheel(TouchKeyUnit::Minute)->value(), 10) << "it starts at the lock time";
    // From a lock time of 10 minutes, one step of the hour wheel and twenty of the minute wheel
    // give 1 hour 30 minutes. That is 90 x 60 x 1000 = 5400000 ms, the value awaited below.
    picker->wheel(TouchKeyUnit::Hour)->turn(1);
    picker->wheel(TouchKeyUnit::Minute)->turn(20);
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([dialog] { return dialog->lockTimeout() == 5400000; }));
    EXPECT_EQ(test::withoutMarks(dialog->durationRow()->text()).trimmed(),
              "به مدت 1 Hour and 30 Minute");
    EXPECT_TRUE(world.packets().empty()) << "nothing goes before saving";

    // Saving sends the locks and the duration together in one packet and closes the dialog. The
    // list names the locked keys, so a key that is left out is an unlocked one.
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    EXPECT_EQ(world.sentOnce(),
              Json({{"com", 5}, {"lockStatus", Json::array({8})}, {"lockTimeout", 5400000}}));
    EXPECT_TRUE(world.over.closed());
}

TEST(TouchKeyLockDialog, SavingAtOnceSendsTheLocksAsTheyAreAndClosingSendsNothing) {
    TouchKeyWorld world(kThreeToggles);
    // 60000 ms is one minute, a value other than the 10 minutes seen in the test above, so the
    // packet shows that the reported time is used.
    world.panel()->onUpdateItem(Json{{"lockStatus", Json::array({1})}, {"lockTimeout", 60000}});
    auto* dialog = world.openLocks();
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    EXPECT_EQ(world.sentOnce(),
              Json({{"com", 5}, {"lockStatus", Json::array({1})}, {"lockTimeout", 60000}}));
    // The second dialog is left with key 2 switched to locked. The change must stay in the dialog
    // and reach the board neither at the click nor on closing.
    auto* changed = world.openLocks();
    QTest::mouseClick(changed->cell(1), Qt::LeftButton);
    ASSERT_TRUE(DialogRoute::closeEnclosing(changed));
    EXPECT_TRUE(world.over.closed());
    EXPECT_TRUE(world.packets().empty());
}

TEST(TouchKeyLockDialog, APanelWithoutKeySlotsShowsEmptyCellsAndLocksNothing) {
    TouchKeyWorld world;
    // With an unknown kind the panel has no key slots, although key 1 still has an item bound.
    world.panel()->options = Json{{"touch_key_type_id", 404}, {"key_1_item_id", 1}};
    auto* dialog = world.openLocks();
    for (int cell = 0; cell < TouchkeyLockDialog::kCells; ++cell)
        EXPECT_EQ(dynamic_cast<KeyLockButton*>(dialog->cell(cell)), nullptr) << cell;
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    // The field is still sent, as an empty list, when no key can be locked.
    EXPECT_EQ(world.sentOnce()["lockStatus"], Json::array());
}

TEST(TouchKeyScreens, Screenshots) {
    TouchKeyWorld world;
    world.addScenes();
    world.items.mainBoard().versionId = 33;
    // Sets what the pictures need: the lock row, colours that stand out, and a scene key with both
    // a tap and a long-press scene. Version 33 above brings in the logo rows, one of which the
    // check looks for.
    world.panel()->onUpdateItem(
        Json{{"lockable", 1},
             {"onColor", {{"r", 30}, {"g", 200}, {"b", 240}}},
             {"logoColor", {{"r", 250}, {"g", 160}, {"b", 0}}},
             {"keyBrightness", 70},
             {"scenes", Json::array({Json{{"key", 2}, {"scene", 5}, {"longScene", 7}}})}});
    test::ScreenshotGallery::shootDialog(
        "touch-key-dialog", {1280, 800},
        [&world](const AppLocalizations& texts, QWidget* window) {
            // The language is set before the dialog is built, so that its texts match the language
            // of this picture.
            world.language = texts.language();
            DialogRoute::open(window, new TouchKeyToggleDialog(world.panel(), world.context));
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            const Language language = texts.language();
            test::expectShows(shown, textIn(language, "وضعیت کلید", "Key status", "Key status"));
            test::expectShows(shown, textIn(language, "قفل کلید", "Key Lock", "Key Lock"));
            test::expectShows(shown, textIn(language, "رنگ لوگو", "Logo color", "Logo color"));
        });
    // The key functions are fixed when a world is built, so the lock dialog with its three toggle
    // keys needs a world of its own.
    TouchKeyWorld locks(kThreeToggles);
    locks.panel()->onUpdateItem(Json{{"lockable", 1}, {"lockStatus", Json::array({1})}});
    test::ScreenshotGallery::shootDialog(
        "touch-key-lock-dialog", {1280, 800},
        [&locks](const AppLocalizations& texts, QWidget* window) {
            locks.language = texts.language();
            openDialog(window, new TouchkeyLockDialog(locks.panel(), locks.context),
                       locks.context.theme);
        },
        [&locks](QWidget* shown, const AppLocalizations& texts) {
            test::expectShows(shown, QStringLiteral("به مدت"));
            // A Persian line in every language, the lock time spelled in the window's.
            const QString time = durationText(locks.panel()->lockTimeout, texts.language());
            test::expectShows(shown, time);
            // The line is Persian and reads from right to left, so the time that follows these
            // words is drawn to their left, even when the time itself is spelled in a
            // left-to-right language.
            test::expectDrawnLeftOf(test::shownWith(shown, QStringLiteral("به مدت")), time,
                                    QStringLiteral("به مدت"));
        });
    // Both small forms are drawn without a language or a scene callback, which only the labelled
    // and interactive uses in this test file supply.
    const struct {
        const char* name;
        Form form;
    } tiles[] = {{"thumbnail", Form::Thumbnail}, {"grid", Form::Tile}};
    for (const auto& tile : tiles)
        test::ScreenshotGallery::shoot(
            QStringLiteral("touch-key-tile-%1").arg(tile.name), {160, 160},
            [&world, tile](const AppLocalizations&) {
                return new TouchKeyToggleView(
                    *world.panel(), {.form = tile.form, .language = nullptr, .onSceneKey = {}});
            });
}

} // namespace
} // namespace halvoro
