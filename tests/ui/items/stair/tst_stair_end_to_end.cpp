// A stair light worked from its tile against the simulated board on loopback UDP: switched,
// given a brightness and its presence settings, each shown once the board reports it; and the
// demo's light switched from its tile and dialog and its installation saved on the local API
// server through its configuration dialog.
#include "../ItemScreens.h"
#include "../ShownWidget.h"
#include "BoardSimulator.h"
#include "StairConfigSteps.h"
#include "core/model/items/stair/Stair.h"
#include "core/model/items/stair/StairConfig.h"
#include "testkit/BuildPaths.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeApi.h"
#include "testkit/FakeApiApp.h"
#include "testkit/StoreTestFolder.h"
#include "ui/items/stair/StairConfigDialog.h"
#include "ui/items/stair/StairDialog.h"
#include "ui/items/stair/StairView.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Runs the stair light round the whole loop: a tap or a command leaves the app, the simulated
// board changes its own state, and its report changes the light and the tile. The steps therefore
// wait for the board's state or the light's before they look at a picture. The first test works on
// a board world from the test kit. The second uses StairOverHttps, which starts the board, signs
// in, logs in to the board and shows the region, and then also saves an installation on the API
// server and reads it back from the synchronised account.
TEST(StairEndToEnd, TheTileAndTheSettingsReachTheBoardWhoseReportsTheLightShows) {
    test::SimulatedBoardWorld board;
    const std::int64_t stairId = test::itemIdOf(ItemTypes::stair);
    board.boardItems = Json::array({Json{{"id", stairId},
                                         {"kind", "stair"},
                                         {"st", 0},
                                         {"br", 100},
                                         {"r", 255},
                                         {"g", 255},
                                         {"b", 255},
                                         {"effectsCount", 12}}});
    ASSERT_NO_FATAL_FAILURE(
        board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
    const auto stair = board.world->item<Stair>(ItemTypes::stair);
    test::ItemInRegion region(board, stair);
    ASSERT_NE(region.tile, nullptr);
    auto* picture = dynamic_cast<StairView*>(region.tile->view());
    ASSERT_NE(picture, nullptr) << "the stair light draws its own tile";
    // 12 is the count given to the board above, so seeing it in the light shows that the starting
    // report has arrived. A tap before that could have its result overwritten by the report.
    ASSERT_TRUE(test::waitUntil([&] { return stair->effectsCount == 12; }))
        << "the board's state reached the light";
    // A key the board does not hold yet gives null, so a comparison in a wait is simply false
    // until the key appears. sensorState is such a key: it is not among the values set above.
    const auto boardState = [&](const char* key) {
        return board.simulator->items().state(stairId)->value(key, Json());
    };

    QTest::mouseClick(region.tile, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return boardState("st") == 1 && stair->st == 1; }));
    EXPECT_EQ(picture->picture(), ImagesList::StairsOn);

    // Only the brightness is named; the other members of the command keep their defaults.
    stair->sendOnOffCommand({.br = 40});
    ASSERT_TRUE(test::waitUntil([&] { return boardState("br") == 40 && stair->br == 40; }));

    StripConfigChange settings;
    settings.sensorState = 1;
    settings.effect = LightEffect::effect5;
    settings.onColor = Color::opaque(255, 0, 0);
    stair->sendConfigOutputCommand(settings);
    // onColor is not part of the wait but is checked right after it, so it has to arrive no later
    // than the sensor state and the effect.
    ASSERT_TRUE(test::waitUntil([&] {
        return boardState("sensorState") == 1 && stair->sensorState == 1 &&
               stair->effect == LightEffect::effect5;
    }));
    EXPECT_EQ(stair->onColor, Color::opaque(255, 0, 0));
    EXPECT_EQ(stair->br, 40) << "the settings carry the output as it is";

    QTest::mouseClick(region.tile, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return boardState("st") == 0 && stair->st == 0; }));
    EXPECT_EQ(picture->picture(), ImagesList::StairsOff);
}

// Ids within the demo account's data. Some are repeated as text further down: 1017 in the board's
// item list and the request path, 1033 and 1008 in the expected request body. They have to change
// together.
constexpr std::int64_t kDemoVilla = 10, kDemoStair = 1017, kDemoStairRegion = 14,
                       kDemoStairBoard = 101, kDemoMotion = 1008, kDemoDistance = 1033;

// The demo account signed in over HTTPS against the local API server, its stair light's board
// simulated on loopback UDP, and the region of the light as the window shows it.
struct StairOverHttps {
    // The order of the members matters: the app is set up with the API server, the folder and the
    // board's port, and the screens and the region stand on the app. Members are destroyed in
    // reverse, so the region goes first and the server last.
    test::FakeApi api{{.accountsFile = test::sourceRoot() +
                                       QStringLiteral("/tools/demo/fixtures/demo-account.json"),
                       .brokerHost = {},
                       .brokerPort = 0}};
    std::unique_ptr<boardsim::BoardSimulator> board;
    test::StoreTestFolder folder;
    std::unique_ptr<test::TestApp> app;
    std::unique_ptr<test::ScreensFixture> screens;
    std::unique_ptr<RegionDialogFrame> region;

    // Call inside ASSERT_NO_FATAL_FAILURE.
    void start() {
        boardsim::BoardSimConfig config;
        config.id = kDemoStairBoard;
        config.uid = "HV-DEMO-0101";
        config.keyText = "demo-board-0101k";
        config.infoLabel = test::kInfoLabel;
        // The id must equal kDemoStair, because boardState() dereferences the state it finds under
        // that id. No state is given, so values such as the effectsCount of 20 that the test waits
        // for come from the simulator itself.
        config.itemsJson = R"([{"id": 1017, "kind": "stair"}])";
        board = std::make_unique<boardsim::BoardSimulator>(config);
        ASSERT_TRUE(board->start()) << board->error().toStdString();
        test::TestApp::Options options = test::againstFakeApi(api, folder.keyFolder());
        options.sendForReal = true;
        options.wallClock = true;
        // The port is known only once the board has started, so the simulator has to be running
        // before the app is made.
        options.boardPort = board->port();
        app = std::make_unique<test::TestApp>(options);
        app->app.store().init(folder.storeFolder());
        ASSERT_TRUE(test::signInThroughFakeApi(*app, api, "09123456789"));
        app->app.authFlows().forceDbUpdateDone();
        app->app.communicationManager().initReceiver();
        // villa() reads the signed-in user, so it can be called only after the sign-in above.
        const auto building = villa();
        ASSERT_TRUE(building);
        std::shared_ptr<KnxDevice> device;
        for (const auto& candidate : building->devices)
            if (candidate->id == kDemoStairBoard) device = candidate;
        ASSERT_TRUE(device);
        BoardSession& session = app->app.boardSessions().of(*device);
        // The address is set by hand and before the login, so the login goes to the simulator on
        // this machine.
        session.setBoardAddress(QHostAddress(QHostAddress::LocalHost));
        app->app.boardLink().sendLogin(*device);
        ASSERT_TRUE(test::waitUntil([&session] { return session.localUp(); }));
        // The answer to the login's request for every state, had it come later, would
        // overwrite the states the test works.
        ASSERT_TRUE(test::waitUntil(
            [this] { return board->received(CommandTypes::COMM_BR_GET_ALL_ITEM_STATES) > 0; }));
        screens = std::make_unique<test::ScreensFixture>(
            *app, test::ScreensFixture::noFloorPictures(), true);
        region = std::make_unique<RegionDialogFrame>(building->findRegion(kDemoStairRegion),
                                                     building, screens->screens);
        region->resize(900, 700);
        region->show();
    }
    // Looks the building up in the account at each call. A synchronisation replaces the account's
    // objects, so a pointer kept from before it is no longer the account's own.
    std::shared_ptr<Building> villa() { return app->app.auth().user->findBuilding(kDemoVilla); }
    // Null when the item found under the id is not a stair light.
    std::shared_ptr<Stair> stair() {
        return std::dynamic_pointer_cast<Stair>(villa()->findItem(kDemoStair));
    }
    ItemMainView* tile() {
        // Widgets among the tiles that are not item views are skipped by the cast. The result is
        // null when no view shows the stair light.
        for (QWidget* candidate : region->content()->tiles())
            if (auto* view = qobject_cast<RegionItemView*>(candidate);
                view && view->tile()->item()->id == kDemoStair)
                return view->tile();
        return nullptr;
    }
    Json boardState(const char* key) const {
        return board->items().state(kDemoStair)->value(key, Json());
    }
};

// The demo's stair light through the window: switched from its tile and from its dialog as the
// board reports it, then given another installation in its configuration dialog; a refusal
// keeps the dialog with its choices, a save the server takes reaches the account's light.
TEST(StairEndToEnd, SwitchedFromItsDialogsAndItsInstallationSavedOnTheServer) {
    StairOverHttps world;
    ASSERT_NO_FATAL_FAILURE(world.start());
    // Holding this pointer keeps the light alive after the synchronisation has replaced it, so the
    // two can be compared at the end.
    const auto stair = world.stair();
    ASSERT_TRUE(stair);
    ItemMainView* tile = world.tile();
    ASSERT_NE(tile, nullptr);
    auto* tilePicture = dynamic_cast<StairView*>(tile->view());
    ASSERT_NE(tilePicture, nullptr);

    QTest::mouseClick(tile, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return world.boardState("st") == 1 && stair->st == 1; }));
    EXPECT_EQ(tilePicture->picture(), ImagesList::StairsOn);

    // The button stays down while waitShown waits, which makes this a long press. The release
    // comes before the null check, so a dialog that never opens does not leave the button pressed.
    QTest::mousePress(tile, Qt::LeftButton);
    auto* dialog = test::waitShown<StairDialog>();
    QTest::mouseRelease(tile, Qt::LeftButton);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return stair->effectsCount == 20; }))
        << "the long press asked the board for the light's whole state";
    // The picture is the tap area itself or drawn inside it.
    auto* dialogPicture = dynamic_cast<StairView*>(dialog->picture());
    if (!dialogPicture) dialogPicture = dialog->picture()->findChild<StairView*>();
    ASSERT_NE(dialogPicture, nullptr);
    EXPECT_EQ(dialogPicture->picture(), ImagesList::StairsOn);
    // A tap on the dialog's picture switches the same light the tile shows, so the one report from
    // the board has to turn both pictures off.
    QTest::mouseClick(dialog->picture(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return world.boardState("st") == 0 && stair->st == 0; }));
    EXPECT_EQ(dialogPicture->picture(), ImagesList::StairsOff);
    EXPECT_EQ(tilePicture->picture(), ImagesList::StairsOff);

    // Records from before the first choice, so the check after the refusal covers everything shown
    // up to then.
    CapturedSnackbars snackbars(world.app->app.snackbar());
    dialog->settingsButton()->click();
    auto* config = test::waitShown<StairConfigDialog>();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->rows()[0]->text(), QStringLiteral("سنسور ابتدا : Motion sensor"));
    EXPECT_EQ(config->rows()[1]->text(), QStringLiteral("سنسور انتها : Distance sensor"))
        << "a range meter may stand at an end of the stairs";
    // The two sensors are swapped. Between the two picks both rows name the distance sensor, so a
    // list has to offer a sensor that the other end already uses.
    ASSERT_NO_FATAL_FAILURE(
        test::pickStairEntry(config->rows()[0], QStringLiteral("Distance sensor")));
    ASSERT_NO_FATAL_FAILURE(
        test::pickStairEntry(config->rows()[1], QStringLiteral("Motion sensor")));
    ASSERT_NO_FATAL_FAILURE(test::pickStairEntry(config->rows()[2], QStringLiteral("RGB")));
    ASSERT_NO_FATAL_FAILURE(test::typeStairNumber(config->rows()[3], QStringLiteral("5")));
    ASSERT_NO_FATAL_FAILURE(test::typeStairNumber(config->rows()[4], QStringLiteral("14")));
    const QStringList chosen = {QStringLiteral("سنسور ابتدا : Distance sensor"),
                                QStringLiteral("سنسور انتها : Motion sensor"),
                                QStringLiteral("نوع : RGB"), QStringLiteral("خروجی اول : 5"),
                                QStringLiteral("تعداد پله : 14")};
    // Captures the dialog's bare pointer, so it may be called only while the dialog is open.
    const auto shownRows = [config] {
        QStringList texts;
        for (const QPushButton* row : config->rows())
            texts << row->text();
        return texts;
    };
    EXPECT_EQ(shownRows(), chosen);

    // The server refuses: the dialog stays with its choices and offers Save again.
    world.api.setFault({{"path", "/api/building/items/stair/update"},
                        {"status", 200},
                        {"body", {{"msg", "error"}}}});
    config->saveButton()->click();
    // The click sets saving() at once, so this wait cannot end before the server has answered.
    ASSERT_TRUE(test::waitUntil([&] { return !config->saving(); }));
    EXPECT_EQ(test::shownWidget<StairConfigDialog>(), config);
    EXPECT_EQ(shownRows(), chosen);
    EXPECT_TRUE(config->saveButton()->isVisible());
    EXPECT_TRUE(snackbars.shown.empty());
    // The light still holds the old 12 steps while the dialog shows 14: a choice does not reach
    // the light before the server takes it.
    EXPECT_EQ(stair->option("stair_count")->get<std::int64_t>(), 12);

    config->saveButton()->click();
    ASSERT_TRUE(test::waitUntil([] { return test::shownWidget<StairConfigDialog>() == nullptr; }));
    ASSERT_TRUE(test::waitUntil([&] { return !snackbars.shown.empty(); }));
    EXPECT_EQ(snackbars.shown.back(),
              std::make_pair(std::string(), std::string("تغییرات با موفقیت ذخیره شد")));
    Json sent;
    // Both saves went to this path. The loop keeps the last match, so the body compared is that of
    // the save the server took.
    for (const Json& request : world.api.requests())
        if (request.value("path", "") == "/api/building/items/stair/update/1017")
            sent = parseJsonOrDiscarded(request.value("body", ""));
    // Ids and numbers travel as text, so the 14 steps are sent as "14". The comparison is between
    // parsed values, so spacing and the order of keys do not matter.
    EXPECT_EQ(sent, parseJson(R"({"start_sensor_id": "1033", "end_sensor_id": "1008",
        "type": "rgb", "stair_count": "14", "start_on": "5"})"));

    // The account as the synchronisation brought it: a new light with the server's options.
    const auto synchronised = world.stair();
    ASSERT_TRUE(synchronised);
    EXPECT_NE(synchronised, stair);
    EXPECT_EQ(synchronised->type, StairType::rgb);
    // Turns the saved ids back into sensors from the building's list, which shows that the swap
    // arrived: 1033 at the start and 1008 at the end.
    const StairConfig held = StairConfig::of(*synchronised, world.villa()->getStairSensors());
    ASSERT_TRUE(held.startSensor && held.endSensor);
    EXPECT_EQ(held.startSensor->id, kDemoDistance);
    EXPECT_EQ(held.endSensor->id, kDemoMotion);
    EXPECT_EQ(held.startOn, 5);
    EXPECT_EQ(held.stairCount, 14);
    // The request held five keys and devices was not among them, so the server must have added the
    // new values to its options and not replaced them all.
    EXPECT_TRUE(synchronised->option("devices")->is_array()) << "the server's own options stay";
}

} // namespace
} // namespace halvoro
