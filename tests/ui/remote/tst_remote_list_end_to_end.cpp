// The remote list through the window against the local API server: opened from the building
// menu's "Remotes", a template of the RF sender handed on to the editor, and a remote copied to
// the server's list.
#include "RemoteListWorld.h"
#include "core/model/session/Auth.h"
#include "core/protocol/CommandTypes.h"
#include "testkit/BuildPaths.h"
#include "testkit/FakeApi.h"
#include "testkit/FakeApiApp.h"
#include "testkit/SimulatedBoardWorld.h"
#include "testkit/StoreTestFolder.h"
#include "ui/remote/AddRemoteDialogs.h"
#include "ui/remote/IRCopyRemoteDialog.h"
#include "ui/remote/RemotePickerDialog.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/Navigator.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/uikit/BuildingMenu.h"
#include "ui/uikit/ShownAppWindow.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace halvoro {
namespace {

// The Villa's id has to match the fixture. The two senders are added to it by the helper below.
constexpr std::int64_t kVillaId = 10, kDenIr = 1101, kGateRf = 1102;

// The server's accounts with an IR and an RF sender on the Villa's main board.
QString accountsWithSenders(const QTemporaryDir& dir) {
    QFile source(test::sourceRoot() + QStringLiteral("/tools/fakeapi/fixtures/accounts.json"));
    source.open(QIODevice::ReadOnly);
    Json fixture = parseJsonOrDiscarded(source.readAll().toStdString());
    Json& user = fixture["accounts"][0]["user"];
    // The senders refer to these types by id, 24 for IR and 22 for RF. The names come from
    // itemTypesName, so they follow the app's own naming of the kinds.
    for (const auto& [id, kind] : {std::pair{std::int64_t(24), ItemTypes::universalIrRemote},
                                   std::pair{std::int64_t(22), ItemTypes::universalRfRemote}})
        user["itemTypes"].push_back(Json{{"id", id},
                                         {"name", itemTypesName(kind)},
                                         {"persian_name", ""},
                                         {"dt", id},
                                         {"ot", 100 + id},
                                         {"log", 0}});
    // Both senders share region 11 and device 100 and differ in id, type and name.
    const auto sender = [](std::int64_t id, std::int64_t type, const char* name) {
        return Json{{"id", id},        {"item_type_id", type}, {"building_id", kVillaId},
                    {"region_id", 11}, {"device_id", 100},     {"on", 1},
                    {"name", name},    {"options", nullptr}};
    };
    Json& items = user["buildings"][0]["items"];
    // The order is relied on below: the IR sender comes first, so the list opens with it, and the
    // RF sender is at index 1 in the picker.
    items.push_back(sender(kDenIr, 24, "Den IR"));
    items.push_back(sender(kGateRf, 22, "Gate RF"));
    const QString path = dir.filePath(QStringLiteral("accounts.json"));
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(QByteArray::fromStdString(fixture.dump()));
    return path;
}

// The members' order matters. dir has to exist when the accounts file is written into it, and the
// server has to run before the app is pointed at it. Destruction goes the other way round, so the
// app is gone before the server and the folders.
struct RemotesOverHttps {
    QTemporaryDir dir;
    test::FakeApi api{
        test::FakeApi::Options{.accountsFile = accountsWithSenders(dir), .brokerHost = {}}};
    test::StoreTestFolder folder;
    test::TestApp app{test::againstFakeApi(api, folder.keyFolder())};

    // Uses EXPECT because GoogleTest's ASSERT macros cannot be used in a constructor. If the
    // sign-in fails, the constructor carries on and the failure is still reported.
    RemotesOverHttps() {
        app.app.store().init(folder.storeFolder());
        EXPECT_TRUE(test::signInThroughFakeApi(app, api, "09120000001"));
        app.app.buildingController().selectedBuildingId = kVillaId;
    }
    std::shared_ptr<Building> villa() { return app.app.auth().user->findBuilding(kVillaId); }
    std::size_t requestsTo(const std::string& path) {
        std::size_t count = 0;
        for (const Json& request : api.requests())
            count += request.value("path", "") == path;
        return count;
    }
};

TEST(RemoteListEndToEnd, FromTheMenuAnRfTemplateGoesToTheEditorAndACopyReachesTheServer) {
    RemotesOverHttps world;
    auto villa = world.villa();
    ASSERT_TRUE(villa);
    // A remote of the RF sender that another device stored on the server.
    world.app.app.remoteLists().load(*villa);
    world.app.app.remoteLists().checkVersion(*villa);
    // The list's version has to be known before a remote is saved. The save then takes it to 1,
    // and the copy later in the test to 2.
    ASSERT_TRUE(test::waitUntil([&] { return villa->remotes.versionValid(); }));
    URRemote garage(kVillaId, kGateRf, "Garage", 11);
    garage.type = RemoteType::RF;
    // Kept to recognise the remote in the grid later. The record saved is a copy of garage and has
    // the same id.
    const std::string garageId = garage.id;
    world.app.app.remoteLists().saveRemote(*villa, std::make_shared<URRemote>(garage));
    ASSERT_TRUE(test::waitUntil([&] { return villa->remotes.version() == 1; }));

    test::ShownAppWindow shown(world.app.app, {1280, 800});
    AppWindow& window = shown.window;
    auto* menu = test::openBuildingMenu(window, world.app.app.routes());
    ASSERT_TRUE(menu);
    // Clears what the sign-in and the window sent, so the single request counted below comes from
    // opening the list.
    world.app.sent.clear();
    QTest::mouseClick(menu->entryButton(BuildingFeature::Remotes), Qt::LeftButton);

    auto* list = test::waitForDialogWidget<UniversalRemoteDialog>(&window);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->item()->id, kDenIr) << "the first universal remote item";
    EXPECT_EQ(world.app.sent.count(CommandTypes::COMM_SYS_NET_DEVICES), 1u);
    ASSERT_TRUE(list->addControl()->isVisibleTo(list->window()));

    // To the RF sender, whose remote shows.
    QTest::mouseClick(list->titleControl(), Qt::LeftButton);
    auto* picker = test::waitForDialogWidget<RemotePickerDialog>(&window);
    ASSERT_TRUE(picker);
    QTest::mouseClick(picker->itemButtons().at(1), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return list->item()->id == kGateRf; }));
    EXPECT_EQ(test::RemoteListWorld::tileIds(*list->grid()), std::vector<std::string>{garageId});

    // A parking door's remote, handed to the editor.
    DialogRoute* listRoute = DialogRoute::topmostOver(&window);
    QTest::mouseClick(list->addControl(), Qt::LeftButton);
    auto* addRf = test::waitForDialogWidget<AddRFRemoteDialog>(&window);
    ASSERT_TRUE(addRf);
    QTest::mouseClick(addRf->kinds().at(0), Qt::LeftButton);
    // Having the add dialog gone is not enough, as the list may be on top for a moment before the
    // editor opens. So the top route must exist, differ from the list's and not hold the add
    // dialog.
    ASSERT_TRUE(test::waitUntil([&] {
        DialogRoute* top = DialogRoute::topmostOver(&window);
        return top && top != listRoute && !top->findChild<AddRFRemoteDialog*>();
    })) << "the editor took the remote on";
    // Held by the test itself, since the next press of the add control starts another new remote.
    const auto door = list->newRemote();
    // The template's name depends on the language, so this is settled before the Persian name is
    // compared.
    ASSERT_EQ(world.app.app.language(), Language::Persian);
    EXPECT_EQ(door->name, "درب پارکینگ");
    EXPECT_EQ(door->viewType, 16);
    EXPECT_EQ(door->itemId, kGateRf);
    EXPECT_EQ(door->type, RemoteType::RF);
    // The editor is closed without saving, so the door's remote does not reach the server: the
    // next version is 2, and the names at the end do not include the door.
    DialogRoute::topmostOver(&window)->close();
    ASSERT_TRUE(test::waitUntil([&] { return DialogRoute::topmostOver(&window) == listRoute; }));

    // The garage's remote copied.
    QTest::mouseClick(list->addControl(), Qt::LeftButton);
    addRf = test::waitForDialogWidget<AddRFRemoteDialog>(&window);
    ASSERT_TRUE(addRf);
    QTest::mouseClick(addRf->options().at(1)->button(), Qt::LeftButton);
    auto* copy = test::waitForDialogWidget<IRCopyRemoteDialog>(&window);
    ASSERT_TRUE(copy);
    // Just the garage's remote is offered for copying, as the door's was not kept.
    ASSERT_EQ(copy->grid()->tiles().size(), 1u);
    QTest::mouseClick(copy->grid()->tiles().at(0), Qt::LeftButton);
    auto* rename = test::waitForDialogWidget<RenameDialog>(&window);
    ASSERT_TRUE(rename);
    rename->field()->setText(QStringLiteral("Garage 2"));
    QTest::mouseClick(rename->confirmButton(), Qt::LeftButton);

    // The server keeps the copy: the list the app downloads again holds it beside the source.
    ASSERT_TRUE(test::waitUntil([&] { return villa->remotes.version() == 2; }));
    std::vector<std::string> names;
    for (const auto& remote : villa->remotes.remoteList())
        names.push_back(remote->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Garage", "Garage 2"}));
    // The grid follows the list at the dialog's next look at the version, not at the moment of the
    // download, so the clock is moved on by one look.
    world.app.clock.advance(UniversalRemoteDialog::kVersionLookMs);
    EXPECT_EQ(list->grid()->tiles().size(), 2u) << "the grid shows the list downloaded";
}

// The list opened with a universal remote item of a simulated board on loopback UDP: the main
// board hears the request for its links on the LAN as the list opens.
TEST(RemoteListEndToEnd, OpeningAsksTheMainBoardForItsLinks) {
    test::SimulatedBoardWorld board;
    ASSERT_NO_FATAL_FAILURE(
        board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
    Language language = Language::English;
    const ThemeColors colors = test::darkColors();
    const ItemDialogContext context{colors, language, board.app().snackbar(),
                                    board.app().itemRenames()};
    const RemoteScreens screens =
        remoteScreensOf(ItemScreenParts{.context = context, .session = itemSessionOf(board.app())});
    test::DialogOverWindow over({1280, 800});
    // The board may have been asked for its links while it was started, so the test looks for a
    // rise over this count and not for a fixed number.
    const int before = board.simulator->received(CommandTypes::COMM_SYS_NET_DEVICES);

    // With null for the item the list picks one itself. In this building the RF remote comes first
    // among the universal remote items, unlike in the test above.
    openRemoteList(screens, board.world->user().buildings.at(0), nullptr, &over.window);
    auto* list = test::waitForDialogWidget<UniversalRemoteDialog>(&over.window);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->item()->id, test::itemIdOf(ItemTypes::universalRfRemote))
        << "the first universal remote item in the building's order";
    // The request travels over real UDP, so it arrives some time after the dialog is up and has to
    // be waited for.
    EXPECT_TRUE(test::waitUntil(
        [&] { return board.simulator->received(CommandTypes::COMM_SYS_NET_DEVICES) > before; }));
}

} // namespace
} // namespace halvoro
