#include "core/link/BoardSession.h"
#include "core/link/LocalUDP.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/items/touchpanel/TouchPanel.h"
#include "core/model/store/StoreKeys.h"
#include "core/protocol/mqtt/COMM_TP_FIND.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "core/services/TouchPanelManager.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LinkWorld.h"
#include "testkit/TransportFixtures.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

constexpr char kPanelUid[] = "HV-AND01SERIAL01";

// A wall panel made as the factory makes one.
std::shared_ptr<TouchPanel> madePanel(ItemRecord record) {
    return std::static_pointer_cast<TouchPanel>(
        Item::made<TouchPanel>(ItemTypes::touchPanel, std::move(record)));
}

// Puts a wall panel in place of the item with this id.
std::shared_ptr<TouchPanel> panelInPlaceOf(Building& building, std::int64_t itemId) {
    auto items = building.items();
    for (auto& item : items)
        if (item && item->id == itemId) {
            auto panel = madePanel(ItemRecord(*item));
            item = panel;
            building.setItems(std::move(items));
            return panel;
        }
    return nullptr;
}

QByteArray findFrame(const Json& body) {
    return test::legacyFrame(CommandTypes::COMM_TP_FIND, body.dump());
}

TEST(TouchPanelManager, BeatsOnceEveryFiveSecondsToTheMasterHoweverOftenStarted) {
    test::LoopbackPeer master;
    test::TestApp app({.boardPort = master.port()});
    app.auth().registration.uid = kPanelUid;
    app.app.communicationManager().localUDP()->startListening();
    TouchPanelManager& manager = app.app.touchPanelManager();
    manager.masterAddress = QHostAddress(QHostAddress::LocalHost);
    const std::size_t pendingBefore = app.clock.pendingTasks();

    manager.touchPanelPingStart();
    manager.touchPanelPingStart();
    EXPECT_EQ(app.clock.pendingTasks(), pendingBefore + 2); // the first start's tick is void
    app.clock.advance(4999);
    app.clock.advance(1);
    app.clock.advance(5000);
    // A datagram sent after the beats arrives after them: nothing more came before it.
    test::LoopbackPeer fence;
    fence.socket.writeDatagram("fence", QHostAddress(QHostAddress::LocalHost), master.port());
    ASSERT_TRUE(master.waitFor(3));
    ASSERT_EQ(master.received.size(), 3u);
    EXPECT_EQ(master.received[2], "fence");
    for (int i = 0; i < 2; ++i) {
        const QByteArray& beat = master.received[i];
        EXPECT_EQ(beat.left(3), QByteArray::fromHex("000701"));
        const Json body = Json::parse(LegacyFrame::messageParser(beat, ""));
        EXPECT_EQ(body["uid"], kPanelUid);
        EXPECT_EQ(body["fromTP"], true);
    }
}

class TouchPanelFindTest : public ::testing::Test {
protected:
    TouchPanelFindTest() {
        world.app().auth().registration.uid = kPanelUid;
        udp().startListening();
        // The panel is board 102, at an address the link knows.
        world.session(world.dependent()).setBoardAddress(QHostAddress(kBoardAddress));
        panelItem = panelInPlaceOf(world.building(), test::LinkWorld::dependentLightId);
        // A beat from a new address shows: where each came from.
        QObject::connect(panelItem.get(), &Item::changed,
                         [this] { beatsFrom.push_back(panelItem->ip); });
    }
    LocalUDP& udp() { return *world.app().communicationManager().localUDP(); }
    void sendFrom(const char* address, const Json& body) {
        test::LoopbackPeer sender{QHostAddress(QString::fromLatin1(address))};
        ASSERT_TRUE(sender.bound());
        sender.sendTo(udp().localPort(), findFrame(body));
    }
    Json beat() { return {{"uid", world.dependent().uid}, {"fromTP", true}}; }

    static constexpr const char* kBoardAddress = "127.0.0.3";
    static constexpr const char* kStranger = "127.0.0.2";
    test::LinkWorld world;
    TouchPanelManager& manager = world.app().touchPanelManager();
    std::shared_ptr<TouchPanel> panelItem;
    std::vector<std::string> beatsFrom;
};

TEST_F(TouchPanelFindTest, OnlyABoardOfTheUsersBuildingsIsBelieved) {
    ASSERT_TRUE(panelItem);
    // A stranger on the LAN can neither make this device a panel nor speak for a panel.
    Json forged = beat();
    forged["uid"] = kPanelUid;
    sendFrom(kStranger, forged);
    sendFrom(kStranger, beat());
    sendFrom(kBoardAddress, beat());
    ASSERT_TRUE(test::waitUntil([&] { return panelItem->online; }));
    EXPECT_EQ(beatsFrom, std::vector<std::string>{kBoardAddress});
    EXPECT_FALSE(world.app().auth().touchPanelMode);
    EXPECT_EQ(world.app().store().readString(storeKeys::isTP), "");
}

// In clear, a board's address is anyone's to send from: the user is asked, once.
TEST_F(TouchPanelFindTest, ItsOwnUidInClearAsksTheUserOnce) {
    int offered = 0;
    QObject::connect(&manager, &TouchPanelManager::panelModeOffered, [&] { ++offered; });
    sendFrom(kBoardAddress, {{"uid", kPanelUid}});
    sendFrom(kBoardAddress, {{"uid", kPanelUid}});
    ASSERT_TRUE(test::waitUntil([&] { return offered > 0; }));
    sendFrom(kBoardAddress, beat()); // arrives after both
    ASSERT_TRUE(test::waitUntil([&] { return panelItem->online; }));
    EXPECT_EQ(offered, 1);
    EXPECT_FALSE(world.app().auth().touchPanelMode);
    EXPECT_EQ(world.app().store().readString(storeKeys::isTP), "");

    manager.becomePanel(); // the user said yes
    EXPECT_TRUE(world.app().auth().touchPanelMode);
    EXPECT_EQ(world.app().store().readString(storeKeys::isTP), "true");
}

TEST_F(TouchPanelFindTest, ItsOwnUidInAVerifiedPacketTurnsPanelModeOnForGood) {
    KnxDevice& panel = world.dependent();
    BoardSession& session = world.session(panel);
    test::establishSession(session, 7, 8);
    test::LoopbackPeer sender{QHostAddress(QString::fromLatin1(kBoardAddress))};
    sender.sendTo(udp().localPort(), test::sealFromBoard(panel,
                                                         {.type = CommandTypes::COMM_TP_FIND,
                                                          .body = Json{{"uid", kPanelUid}}.dump(),
                                                          .sessionId = 8,
                                                          .commonSession = false,
                                                          .counter = 1},
                                                         session.keys().sessionKey));
    ASSERT_TRUE(test::waitUntil([&] { return world.app().auth().touchPanelMode; }));
    EXPECT_EQ(world.app().store().readString(storeKeys::isTP), "true");
    EXPECT_FALSE(panelItem->online); // not a panel's beat
}

TEST_F(TouchPanelFindTest, ABeatReachesTheFirstItemOnThePanelsBoardOnly) {
    // A second panel on the same board is not handed the beat.
    auto second = madePanel(ItemRecord(*panelItem));
    second->id = 4242;
    world.building().addItem(second);
    manager.updateTouchPanelItem(beat(), QHostAddress(kBoardAddress));
    EXPECT_TRUE(panelItem->online);
    EXPECT_FALSE(second->online);
    // A uid no board has reaches no item.
    panelItem->online = false;
    manager.updateTouchPanelItem({{"uid", "HV-AND01OTHER"}, {"fromTP", true}},
                                 QHostAddress(kBoardAddress));
    EXPECT_FALSE(panelItem->online);
}

TEST_F(TouchPanelFindTest, APacketThatVerifiedUnderThePanelsKeyIsBelievedFromANewAddress) {
    KnxDevice& panel = world.dependent();
    BoardSession& session = world.session(panel);
    test::establishSession(session, 7, 8);
    const QByteArray packet = test::sealFromBoard(panel,
                                                  {.type = CommandTypes::COMM_TP_FIND,
                                                   .body = beat().dump(),
                                                   .sessionId = 8,
                                                   .commonSession = false,
                                                   .counter = 1},
                                                  session.keys().sessionKey);
    test::LoopbackPeer moved{QHostAddress(QStringLiteral("127.0.0.4"))};
    moved.sendTo(udp().localPort(), packet);
    ASSERT_TRUE(test::waitUntil([&] { return panelItem->online; }));
    EXPECT_EQ(panelItem->ip, "127.0.0.4");
}

TEST(TouchPanelManager, RegistrationGoesToTheOpenPageOnly) {
    test::TestApp app;
    TouchPanelManager& manager = app.app.touchPanelManager();
    const QHostAddress registrar(QStringLiteral("192.168.1.20"));
    manager.handleRegistrationCommand({{"command", 2}}, registrar); // page closed: dropped
    std::vector<std::pair<Json, QHostAddress>> heard;
    QObject::connect(&manager, &TouchPanelManager::registrationHeard,
                     [&](const Json& message, const QHostAddress& sender) {
                         heard.emplace_back(message, sender);
                     });
    manager.handleRegistrationCommand({{"command", 2}}, registrar);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first["command"], 2);
    EXPECT_EQ(heard[0].second, registrar);
}

} // namespace
