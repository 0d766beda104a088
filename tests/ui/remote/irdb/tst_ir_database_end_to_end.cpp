// The IR brand database end to end: its brands and frames from the local API server over HTTPS,
// a frame's power test codes played by the simulated main board's IR remote over loopback UDP,
// and the frame that worked handed on with its buttons.
#include "IrDbWorld.h"
#include "core/model/User.h"
#include "core/services/api/ApiGateway.h"
#include "core/services/remote/IrDatabase.h"
#include "testkit/DeviceCertificates.h"
#include "testkit/FakeApi.h"
#include "testkit/SimulatedBoardWorld.h"
#include "ui/remote/RemoteEntry.h"
#include "ui/remote/irdb/IRBrandTesterDialog.h"
#include "ui/remote/irdb/IRRemoteBrandSelectorDialog.h"

namespace halvoro {
namespace {

// serverToken() signs this number in and the world's user takes it too, so the token belongs to
// the user who sends it.
constexpr char kIrDbMobile[] = "09120000001";

// Signs `mobile` in at the API server and hands the enciphered token the client keeps.
std::string serverToken(test::FakeApi& api) {
    // The phone check goes first, because the login below sends the last code of this number as
    // its password.
    test::FakeApi::Request ask;
    ask.path = QStringLiteral("/api/newCheckPhone");
    ask.query.addQueryItem(QStringLiteral("mobile"), QString::fromLatin1(kIrDbMobile));
    // A fatal assertion can only stand in a function that returns void, so a failed step here is
    // recorded and the run goes on to the caller's check of the token.
    EXPECT_EQ(api.send(ask).status, 200);
    test::FakeApi::Request login;
    login.path = QStringLiteral("/api/mobileLogin");
    for (const auto& [key, value] :
         {std::pair{"mobile", QString::fromLatin1(kIrDbMobile)},
          std::pair{"password", api.lastCode(QString::fromLatin1(kIrDbMobile))},
          std::pair{"deviceId", QStringLiteral("test")},
          std::pair{"deviceName", QStringLiteral("test")}})
        login.query.addQueryItem(QString::fromLatin1(key), value);
    // A reply without a token gives an empty string, which the test asserts against before it
    // opens any dialog.
    return api.send(login).json().value("token", "");
}

// A button keeps its code as numbers with commas and no brackets. Adding the brackets makes it a
// JSON array, so "10,20" becomes the list 10, 20, and an empty text becomes an empty list.
std::vector<std::int64_t> codeOf(const Json& button) {
    return parseJson("[" + button["data"].get<std::string>() + "]")
        .get<std::vector<std::int64_t>>();
}

TEST(IrDatabaseEndToEnd, ABrandsPowerCodesReachTheBoardAndTheFrameThatWorkedIsHandedOn) {
    test::FakeApi api;
    test::SimulatedBoardWorld board;
    const std::int64_t irItem = test::itemIdOf(ItemTypes::universalIrRemote);
    // The same id names the item on the board and, in played(), the state read back from the
    // simulator.
    board.boardItems = Json::array({Json{{"id", irItem}, {"kind", "universalIrRemote"}}});
    ASSERT_NO_FATAL_FAILURE(
        board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
    board.world->user().mobile = kIrDbMobile;
    board.world->user().token = serverToken(api);
    ASSERT_FALSE(board.world->user().token.empty());

    test::FakeApiClient client(api, board.app());
    ApiGateway gateway(client.context);
    IrDatabase database({gateway, board.app().auth()});
    Language language = Language::English;
    const RemoteScreens screens{.context = {test::darkColors(), language, board.app().snackbar(),
                                            board.app().itemRenames()},
                                .auth = board.app().auth(),
                                .clock = board.app().clock(),
                                .server = gateway,
                                .remoteLists = board.app().remoteLists(),
                                .irDatabase = database,
                                .boardRequests = board.app().boardRequests()};
    auto item = board.world->item<UniversalRemote>(ItemTypes::universalIrRemote);
    std::vector<IrFrameChoice> found;
    test::DialogOverWindow over{QSize(1280, 800)};
    // `found` is declared before the window, so it outlives the callback that holds a reference to
    // it. Being a list, it would also show a choice handed on twice.
    chooseFromIrDatabase(
        screens, item, 9, [&](const IrFrameChoice& choice) { found.push_back(choice); },
        &over.window);

    auto* selector = test::waitForDialogWidget<IRRemoteBrandSelectorDialog>(&over.window);
    ASSERT_NE(selector, nullptr);
    // The brands come over a real connection, so the tiles are read only once the loading has
    // ended.
    ASSERT_TRUE(test::waitUntil([&] { return !selector->loading(); }));
    std::vector<QString> brands;
    for (QPushButton* tile : selector->tiles())
        brands.push_back(tile->text());
    EXPECT_EQ(brands, (std::vector<QString>{"Pardis", "Kavir", "Borna"}));
    QTest::mouseClick(selector->tiles()[0], Qt::LeftButton);

    auto* tester = test::waitForDialogWidget<IRBrandTesterDialog>(&over.window);
    ASSERT_NE(tester, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return tester->powerButton() != nullptr; }));
    EXPECT_EQ(tester->frameButton()->text(), QStringLiteral("PR-100"));
    // The outer loop runs over the names, so the power code is expected[0] and the cooling code
    // expected[1] in whatever order the server lists them. The frame's id is compared because the
    // test buttons may belong to several frames.
    std::vector<std::vector<std::int64_t>> expected;
    for (const char* name : {"Power", "f_c_a_16"})
        for (const Json& testCode : tester->testButtons())
            if (testCode["frame_id"] == (*tester->selectedFrame())["id"] &&
                testCode["name"] == name)
                expected.push_back(codeOf(testCode));
    ASSERT_EQ(expected.size(), 2u) << "power off and on, cool, fan auto, 16 degrees";

    // Before the first code is played this gives a null value, whose "data" is null as well and
    // equals no code, so the wait below simply goes on.
    const auto played = [&] {
        const Json* state = board.simulator->items().state(irItem);
        return state ? state->value("lastTestCode", Json()) : Json();
    };
    // Each press plays the next code of the frame, and the third press shows that the button
    // returns to the first code after the last.
    for (const auto& code : {expected[0], expected[1], expected[0]}) {
        const Json before = played();
        QTest::mouseClick(tester->powerButton(), Qt::LeftButton);
        ASSERT_TRUE(
            test::waitUntil([&] { return played() != before || played()["data"] == code; }));
        EXPECT_EQ(played()["data"], code);
        EXPECT_EQ(played()["freq"], 38000);
        ASSERT_TRUE(test::waitUntil([&] {
            return item->sendStatus == UniversalRemote::acknowledged;
        })) << "the board acknowledges what it played";
    }

    QTest::mouseClick(tester->workedButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return found.size() == 1; }));
    EXPECT_EQ(found[0].brand["name"], "Pardis");
    EXPECT_EQ(found[0].frame["name"], "PR-100");
    EXPECT_TRUE(found[0].airConditioner);
    // "Power" and every state of both swings: cool, dry and heat at 16 to 32, fan at 16.
    EXPECT_EQ(found[0].buttons.size(), 1u + 2 * (3 * 4 * 17 + 4));
    std::set<std::string> names;
    for (const Json& button : found[0].buttons)
        names.insert(button["name"].get<std::string>());
    // A sample from both swings and all four modes. A name reads swing, mode, fan, temperature:
    // "t_d_1_24" is swing on, dry, fan 1, 24 degrees.
    for (const char* name : {"Power", "f_c_a_16", "t_h_3_32", "f_f_2_16", "t_d_1_24"})
        EXPECT_TRUE(names.count(name)) << name;
    EXPECT_TRUE(test::waitUntil([&] { return DialogRoute::topmostOver(&over.window) == nullptr; }));
}

} // namespace
} // namespace halvoro
