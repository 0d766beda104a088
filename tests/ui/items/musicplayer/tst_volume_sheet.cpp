// A player's volume sheet: its regions, what each move sends, its refresh from the player's
// reports, scenario mode, and the dialogs that open it.
#include "../../building/BuildingWorld.h"
#include "../../toolkit/DialogWindow.h"
#include "../ShownWidget.h"
#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/scenario/ScenarioMusic.h"
#include "core/support/JsonCodec.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ItemWorld.h"
#include "ui/building/RegionDialog.h"
#include "ui/items/musicplayer/volume/VolumeSheet.h"
#include "ui/scenario/music/ScenarioMusicPlayerDialog.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Outputs 1 and 2 in region 5, configured at 100 and 50; output 3 in no region.
const std::vector<MusicChannel> kVolumeSheetChannels{{100, 1, 5}, {50, 2, 5}, {100, 3, 0}};

// A player and a window to open its sheet over. Tests set the player's channels and volume before
// calling open, because the sheet builds its region rows from them.
struct VolumeSheetWorld {
    test::ItemWorld items;
    Language language = Language::English;
    test::DialogOverWindow over{QSize(1280, 800)};
    std::shared_ptr<MusicPlayer> player = items.item<MusicPlayer>(ItemTypes::musicPlayer);

    VolumeSheetWorld() { items.app.sent.clear(); }
    // Without options the sheet covers all regions and works on the player's own volume; a test
    // passes reg or sceneVolume to change that.
    MusicPlayerVolumeWidget* open(VolumeSheetOptions options = {}) {
        auto* sheet = new MusicPlayerVolumeWidget(player, test::darkColors(), language, options);
        over.open(sheet);
        QCoreApplication::processEvents();
        return sheet;
    }
    // Returns the sound commands since the last call and then clears the whole record, so each
    // step of a test counts just its own.
    std::vector<Json> sent() {
        std::vector<Json> bodies;
        for (const auto& command : items.app.sent.of(CommandTypes::COMM_AUDIO_SET_OPTIONS))
            bodies.push_back(command.json);
        items.app.sent.clear();
        return bodies;
    }
};

// A region with several outputs gets one row, and its first output stands for it. Region 0 means
// no region and is never shown. reg -1 asks for all regions, another number for that one.
TEST(VolumeSheet, ShowsTheFirstChannelOfEachRegionAndTheLastOneSaysWhetherItIsOn) {
    const struct {
        std::vector<MusicChannel> channels;
        std::int64_t reg;
        std::vector<std::int64_t> shownOutputs;
    } cases[] = {
        {kVolumeSheetChannels, -1, {1}},
        {kVolumeSheetChannels, 5, {1}},
        {kVolumeSheetChannels, 7, {}},
        {{{100, 1, 5}, {100, 2, 6}, {100, 3, 5}, {100, 4, 0}}, -1, {1, 2}},
        {{{100, 1, 0}}, -1, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::int64_t> outputs;
        // In the fourth case the outputs lie in regions 5, 6, 5 and 0: output 3 repeats region 5
        // and output 4 has none, which leaves outputs 1 and 2.
        for (const MusicChannel& channel :
             MusicPlayerVolumeWidget::regionChannels(c.channels, c.reg))
            outputs.push_back(channel.channel);
        EXPECT_EQ(outputs, c.shownOutputs) << c.reg;
    }
    Volume volume;
    // chEnabled counts from 0, so output 1 is off and output 2 on. Both are in region 5 and the
    // later one decides, so the region is on; the reversed flags below turn it off.
    volume.chEnabled = {false, true, true, true};
    EXPECT_TRUE(MusicPlayerVolumeWidget::regionEnabled(volume, kVolumeSheetChannels, 5));
    volume.chEnabled = {true, false, true, true};
    EXPECT_FALSE(MusicPlayerVolumeWidget::regionEnabled(volume, kVolumeSheetChannels, 5));
}

// Each output gets percent × configured level / 100, cut to a whole number. Outputs in other
// regions keep their level.
TEST(VolumeSheet, ARegionsLevelScalesEachOfItsOutputsByItsConfiguredLevelCuttingTheFraction) {
    using Levels = std::array<std::int64_t, 4>;
    const struct {
        std::int64_t region;
        double percent;
        Levels levels;
    } cases[] = {
        {5, 40, {40, 20, 77, 77}},                              // 40 % of 100 and of 50
        {5, 33.3, {33, 16, 77, 77}},                            // 16.65 keeps its integer part
        {5, 99.9, {99, 49, 77, 77}},                            // never rounded up
        {5, 100, {100, 50, 77, 77}},                            // the configured level is the most
        {5, 0, {0, 0, 77, 77}},      {6, 50, {77, 77, 77, 40}}, // output 4 configured at 80
        {7, 50, {77, 77, 77, 77}},                              // no output in that region
    };
    const std::vector<MusicChannel> channels{{100, 1, 5}, {50, 2, 5}, {100, 3, 0}, {80, 4, 6}};
    for (const auto& c : cases) {
        Volume volume;
        // No case leads to 77, so an output that still holds it was not touched.
        volume.ch = {77, 77, 77, 77};
        MusicPlayerVolumeWidget::setRegionLevel(volume, channels, c.region, c.percent);
        EXPECT_EQ(volume.ch, c.levels) << c.region << " at " << c.percent;
    }
}

// The slider runs in tenths of a percent, up to 1000. One move sets all outputs of the region and
// sends the full volume, including outputs that did not change.
TEST(VolumeSheet, ARegionSetsEachOfItsOutputsByItsConfiguredLevelAndSendsAtOnce) {
    VolumeSheetWorld world;
    world.player->channels = kVolumeSheetChannels;
    world.player->volume.ch = {70, 35, 90, 100};
    auto* sheet = world.open();
    ASSERT_EQ(sheet->regionRows().size(), 1u);
    const auto& row = sheet->regionRows()[0];
    EXPECT_EQ(row.channel.channel, 1);
    EXPECT_EQ(row.name->text(), QStringLiteral("Unknown")) << "the building has no region 5";
    EXPECT_EQ(row.level->value(), 700) << "output 1's level as its percent";
    EXPECT_EQ(row.on, nullptr) << "no on/off outside a scene";

    // 400 is 40 %: output 1 gets 40 of its 100 and output 2 gets 20 of its 50, while 3 and 4 keep
    // their levels.
    row.level->setValue(400);
    EXPECT_EQ(world.player->volume.ch, (std::array<std::int64_t, 4>{40, 20, 90, 100}));
    const std::vector<Json> sent = world.sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["ch1"], 40);
    EXPECT_EQ(sent[0]["ch2"], 20);
    EXPECT_EQ(sent[0]["ch3"], 90);
    EXPECT_EQ(sent[0]["port"], world.player->on);
    // 40.1 % and 40.2 % both come to 40 and 20 again, so the levels stay the same and the commands
    // are sent all the same.
    row.level->setValue(401);
    row.level->setValue(402);
    EXPECT_EQ(world.sent().size(), 2u) << "each change of a drag is sent, none merged";
}

// Region 7 holds none of the outputs, so there is no row, but the title still stands.
TEST(VolumeSheet, ARegionTheSpeakersDoNotReachLeavesOnlyTheTitle) {
    VolumeSheetWorld world;
    world.player->channels = kVolumeSheetChannels;
    auto* sheet = world.open({.reg = 7, .sceneVolume = nullptr});
    EXPECT_TRUE(sheet->regionRows().empty());
    EXPECT_TRUE(sheet->regionsTitle()->isVisible());
    EXPECT_EQ(sheet->regionsTitle()->text(), QStringLiteral("Regions"));
}

// The tone sliders run in hundredths: the value is divided by 100 and cut, so 790 on the bass
// gives 7. The master level goes through the logarithm as well: 1000 is 10, and 35.5 × log10(10)
// is 35.5, sent as 35.
TEST(VolumeSheet, EachToneMoveSendsTheWholeVolume) {
    VolumeSheetWorld world;
    world.player->volume.master = 31;
    auto* sheet = world.open();
    EXPECT_EQ(sheet->mainSlider()->value(), 700) << "master 31 shows as 7 on the linear slider";
    const struct {
        QSlider* slider;
        int position;
        const char* key;
        std::int64_t sent;
    } cases[] = {
        {sheet->mainSlider(), 6000, "master", 63},   {sheet->mainSlider(), 0, "master", 0},
        {sheet->mainSlider(), 1000, "master", 35},   {sheet->bassSlider(), 790, "bass", 7},
        {sheet->trebleSlider(), 1500, "treble", 15}, {sheet->bassSlider(), 0, "bass", 0},
    };
    for (const auto& c : cases) {
        c.slider->setValue(c.position);
        const std::vector<Json> sent = world.sent();
        ASSERT_EQ(sent.size(), 1u) << c.key << " " << c.position;
        EXPECT_EQ(sent[0][c.key], c.sent) << c.position;
        EXPECT_EQ(sent[0].size(), 12u) << "treble, bass, input, master, ch1-4, port, r, tick, user";
    }
}

// The sheet reads the tone from the player once a second. The region rows are left out of this and
// keep the position they were opened with or moved to.
TEST(VolumeSheet, EverySecondTheToneShowsWhatThePlayerReportedButTheRegionsStay) {
    VolumeSheetWorld world;
    world.player->channels = kVolumeSheetChannels;
    auto* sheet = world.open();
    const QSlider* region = sheet->regionRows().at(0).level;
    EXPECT_EQ(region->value(), 1000);
    // Written to the model without telling its views, so the sheet can learn of it from its timer
    // alone.
    world.player->volume = Volume::fromJson(parseJson(R"({"input": 0, "master": 63, "bass": 3,
        "treble": 12, "ch1": 10, "ch2": 10, "ch3": 10, "ch4": 10})"));
    // One millisecond short of the second, nothing may have changed yet.
    world.items.app.clock.advance(999);
    EXPECT_EQ(sheet->bassSlider()->value(), 800);
    world.items.app.clock.advance(1);
    EXPECT_EQ(sheet->bassSlider()->value(), 300);
    // 10^(63 / 35.5) is 59.5, cut to 59. A master level of 63 set from position 6000 thus comes
    // back as 5900.
    EXPECT_EQ(sheet->mainSlider()->value(), 5900);
    EXPECT_EQ(sheet->trebleSlider()->value(), 1200);
    // Output 1 was reported at 10, which would be 100 here, yet the row stays.
    EXPECT_EQ(region->value(), 1000);
    // Moving a slider in code raises the same change signal as a drag, so the refresh has to keep
    // its own moves from being sent back to the player.
    EXPECT_TRUE(world.sent().empty()) << "a refresh sends nothing";
    DialogRoute::closeEnclosing(sheet);
    ASSERT_TRUE(world.over.closed());
    // Lets the clock run on after closing: a timer that outlived its sheet would fire here.
    world.items.app.clock.advance(2000);
}

// With a sceneVolume the sheet edits that object in place and keeps the player's volume equal to
// it. Switching a region is just recorded, while a change of level is also sent so that it can be
// heard.
TEST(VolumeSheet, InAScenesMusicItSetsTheScenesVolumeAndSwitchesRegionsWithoutSending) {
    VolumeSheetWorld world;
    world.player->channels = kVolumeSheetChannels;
    Volume scene;
    scene.master = 50;
    scene.chEnabled = {true, true, false, true};
    auto* sheet = world.open({.reg = -1, .sceneVolume = &scene});
    EXPECT_EQ(world.player->volume.master, 50) << "the scene's volume is the player's";
    const auto& row = sheet->regionRows().at(0);
    ASSERT_NE(row.on, nullptr);
    EXPECT_TRUE(row.on->isChecked());

    row.on->click();
    // The switch acts on all outputs of the region: 1 and 2 change together, while 3 and 4, which
    // are not in region 5, keep their flags.
    EXPECT_EQ(scene.chEnabled, (std::array<bool, 4>{false, false, false, true}));
    EXPECT_EQ(world.player->volume.chEnabled, scene.chEnabled) << "what the dialog saves";
    EXPECT_TRUE(world.sent().empty());
    row.on->click();
    EXPECT_EQ(scene.chEnabled, (std::array<bool, 4>{true, true, false, true}));

    row.level->setValue(500);
    sheet->trebleSlider()->setValue(300);
    // 500 is 50 %, and output 2 is configured at 50, which gives 25.
    EXPECT_EQ(scene.ch[1], 25);
    EXPECT_EQ(scene.treble, 3);
    EXPECT_EQ(world.player->volume.treble, 3);
    EXPECT_EQ(world.sent().size(), 2u) << "the player plays the levels being set";
}

// Checks the way from the scene's music dialog to the sheet: the opener in `parts` hands over the
// entry's own volume, so changes in the sheet land in `music` without a further save.
TEST(VolumeSheet, TheSceneMusicDialogsEqualizerOpensItForTheScenesVolume) {
    VolumeSheetWorld world;
    world.items.building().scenarioMode = true;
    // Set before the entry and the dialog are made, since the row counted below comes from these
    // channels.
    world.player->channels = kVolumeSheetChannels;
    const ScenarioMusicParts parts{test::darkColors(), world.language, world.items.app.server,
                                   world.items.app.clock,
                                   sceneVolumeSheetOpener(test::darkColors(), world.language)};
    auto music = std::make_shared<ScenarioMusic>(*world.player);
    auto* dialog = new ScenarioMusicPlayerDialog(world.player, music, {}, false, parts);
    world.over.open(dialog);
    ASSERT_TRUE(dialog->equalizerButton()->isEnabled());
    dialog->equalizerButton()->click();
    auto* sheet = test::waitShown<MusicPlayerVolumeWidget>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->regionRows().size(), 1u);
    ASSERT_NE(sheet->regionRows()[0].on, nullptr) << "scenario mode";
    sheet->regionRows()[0].on->click();
    EXPECT_FALSE(music->volume.chEnabled[0]);
    sheet->mainSlider()->setValue(1000);
    // Position 1000 is 10, so the level is 35.5 cut to 35.
    EXPECT_EQ(music->volume.master, 35);
}

// The region dialog does not open the sheet itself but calls the hook in `screens` with its own
// region. The volume button exists only where an output of a player lies.
TEST(VolumeSheet, TheRegionDialogOpensItForThatRegionWhereAPlayersSpeakersAre) {
    test::BuildingWorld world;
    std::vector<std::int64_t> asked;
    // Notes the region asked for and then opens the real sheet, so both the call and its result
    // can be checked. The references it captures live until the test ends.
    world.screens.openVolumeSheet = [&](QWidget* from, const std::shared_ptr<MusicPlayer>& player,
                                        std::int64_t reg) {
        asked.push_back(reg);
        openVolumeSheet(from, player, world.colors, world.language, {.reg = reg});
    };
    auto window = test::dialogWindow();
    RegionDialogFrame hall(world.region(test::BuildingWorld::kHall), world.buildingPtr(),
                           world.screens, window.get());
    hall.show();
    ASSERT_NE(hall.volumeButton(), nullptr);
    hall.volumeButton()->click();
    EXPECT_EQ(asked, std::vector<std::int64_t>{test::BuildingWorld::kHall});
    auto* sheet = test::waitShown<MusicPlayerVolumeWidget>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->regionRows().size(), 1u);
    EXPECT_EQ(sheet->regionRows()[0].channel.regionId, test::BuildingWorld::kHall);
    DialogRoute::closeEnclosing(sheet);
    // Never shown: whether a button exists is settled when the dialog is built.
    RegionDialogFrame kitchen(world.region(test::BuildingWorld::kKitchen), world.buildingPtr(),
                              world.screens);
    EXPECT_EQ(kitchen.volumeButton(), nullptr) << "no speakers there";
    // The rest of the dialog is there, so the missing volume button is not due to an empty dialog.
    EXPECT_NE(kitchen.allOnButton(), nullptr);
}

// The input button depends on where the player itself lies, not on where its speakers are. Picking
// an input changes that one field but sends the full volume.
TEST(VolumeSheet, TheRegionDialogPicksTheInputOfThePlayerLyingThereAndSendsTheWholeVolume) {
    test::BuildingWorld world;
    auto window = test::dialogWindow();
    RegionDialogFrame hall(world.region(test::BuildingWorld::kHall), world.buildingPtr(),
                           world.screens, window.get());
    hall.show();
    ASSERT_NE(hall.inputButton(), nullptr);
    const std::shared_ptr<MusicPlayer> player = world.building().getMusicPlayers().at(0);
    // The test rests on this: if the player lay elsewhere, the hall would have no input button.
    ASSERT_EQ(player->regionId, test::BuildingWorld::kHall);
    world.app().sent.all.clear();
    hall.inputButton()->click();
    auto* picker = test::waitShown<PickerList>();
    ASSERT_NE(picker, nullptr);
    // The title reads the same in every language; input 1 carries the player's own title.
    EXPECT_EQ(picker->title(), QStringLiteral("ورودی مورد نظر را انتخاب کنید"));
    QStringList labels;
    for (const PickerEntry* entry : picker->entries())
        labels << entry->label()->text();
    // The first entry is the system, the second has the title the player gives its input 1, and
    // the third has no such title and falls back to the word for input with its number.
    EXPECT_EQ(labels, (QStringList{QStringLiteral("سیستم"), QStringLiteral("TV"),
                                   QStringLiteral("ورودی 2")}));
    // The index of an entry is its input number, so the third one is input 2.
    picker->entries().at(2)->click();
    EXPECT_EQ(player->volume.input, 2);
    const auto sent = world.app().sent.of(CommandTypes::COMM_AUDIO_SET_OPTIONS);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].json["input"], 2);
    EXPECT_EQ(sent[0].json["master"], player->volume.master);
    EXPECT_EQ(sent[0].json["port"], player->on);
    RegionDialogFrame kitchen(world.region(test::BuildingWorld::kKitchen), world.buildingPtr(),
                              world.screens);
    EXPECT_EQ(kitchen.inputButton(), nullptr) << "no player lies there";
}

TEST(VolumeSheet, Screenshots) {
    VolumeSheetWorld world;
    // Two rows result: one for a region the building knows, and one for region 5, which it does
    // not and shows as "Unknown". Output 3 is in no region and adds none.
    world.player->channels = {{100, 1, test::ItemFixtureIds{}.regionId}, {60, 2, 5}, {100, 3, 0}};
    world.player->volume.ch = {80, 30, 100, 100};
    world.player->volume.bass = 4;
    world.player->volume.treble = 12;
    // The checks shared by both pictures. A failed ASSERT leaves this lambda alone, and the caller
    // goes on with its own checks.
    const auto rowsShown = [](QWidget* shown, bool scene) {
        auto* sheet = qobject_cast<MusicPlayerVolumeWidget*>(shown);
        ASSERT_NE(sheet, nullptr);
        ASSERT_EQ(sheet->regionRows().size(), 2u);
        for (const auto& row : sheet->regionRows()) {
            EXPECT_TRUE(row.level->isVisible());
            // `on` is null outside a scene, so it is tested before it is used.
            EXPECT_EQ(row.on && row.on->isVisible(), scene);
        }
        // Output 1 at 80 of its configured 100 is 80 %, in tenths 800.
        EXPECT_EQ(sheet->regionRows()[0].level->value(), 800);
        EXPECT_EQ(sheet->bassSlider()->value(), 400);
        test::expectShows(shown, std::string_view("Bass"));
        test::expectShows(shown, std::string_view("Main"));
        test::expectShows(shown, std::string_view("Treble"));
        EXPECT_GT(sheet->y(), 400) << "at the bottom of the window";
        test::expectReadable(shown);
    };
    // A copy, so the scene shows the same levels as the plain sheet and differs in its switches.
    Volume scene = world.player->volume;
    scene.chEnabled = {true, false, true, true};
    for (const bool inScene : {false, true})
        test::ScreenshotGallery::shootDialog(
            inScene ? "music-volume-sheet-scene" : "music-volume-sheet", {1280, 800},
            [&](const AppLocalizations& texts, QWidget* window) {
                const Language language = texts.language();
                openVolumeSheet(window, world.player, test::darkColors(), language,
                                {.reg = -1, .sceneVolume = inScene ? &scene : nullptr});
            },
            [&](QWidget* shown, const AppLocalizations& texts) {
                rowsShown(shown, inScene);
                // The first region at 80 % fills from where the line starts.
                const QImage level = qobject_cast<MusicPlayerVolumeWidget*>(shown)
                                         ->regionRows()[0]
                                         .level->grab()
                                         .toImage();
                const bool rightToLeft = texts.language() != Language::English;
                const QColor accent = test::darkColors().accent;
                // Samples the middle of the slider's height. At 80 %, a line filled from the left
                // is coloured at 0.1 and not at 0.9; one filled from the right covers 0.2 to 1, so
                // it is the other way round.
                const auto filledAt = [&](double fraction) {
                    return level.pixelColor(int(level.width() * fraction), level.height() / 2) ==
                           accent;
                };
                EXPECT_EQ(filledAt(0.9), rightToLeft);
                EXPECT_EQ(filledAt(0.1), !rightToLeft);
                auto* title = qobject_cast<MusicPlayerVolumeWidget*>(shown)->regionsTitle();
                EXPECT_TRUE(
                    title->alignment() &
                    (texts.language() == Language::English ? Qt::AlignLeft : Qt::AlignRight))
                    << "the title starts the line in the language's direction";
                test::expectShows(shown, texts.language() == Language::Persian
                                             ? QStringLiteral("ناحیه ها")
                                             : QStringLiteral("Regions"));
                test::expectShows(shown, texts.language() == Language::Persian
                                             ? QStringLiteral("نامشخص")
                                             : QStringLiteral("Unknown"));
            });
}

} // namespace
} // namespace halvoro
