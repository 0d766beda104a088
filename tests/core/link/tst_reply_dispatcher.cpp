/*
 * Checks how a message from a board travels through the application: first to the handler
 * registered for its type, then to the items of the sending board, with separate paths for item
 * packets and for alarm replies from the main board. Most tests build a world with a main board
 * (100), a follower (101) and a dependent board (102), deliver JSON text as if a board had sent
 * it, and read the outcome from item fields, session reports and Qt signals. The route table uses
 * one witness per row to name what happened, while another test plays one message sequence into
 * two worlds and compares routing with a plain loop. Listeners are connected before the delivery,
 * since a signal given earlier would go uncounted.
 */
#include "core/link/BoardLinkKeeper.h"
#include "core/link/BoardMessage.h"
#include "core/link/BoardMessageRouter.h"
#include "core/link/BoardSession.h"
#include "core/link/ItemReplies.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/items/security/Security.h"
#include "core/model/items/swl/Swl.h"
#include "core/protocol/ReplyBody.h"
#include "core/services/ServiceManager.h"
#include "core/services/devices/BluetoothAccessService.h"
#include "core/support/JsonCodec.h"
#include "core/support/Snackbar.h"
#include "testkit/CommandTypesPrinter.h"
#include "testkit/LinkWorld.h"
#include "testkit/TransportFixtures.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

using namespace halvoro;

namespace {

using T = CommandTypes;

// What the application's parts did with one message, each in a word: the signals they gave and
// what they changed. Every message carries "st": 1, which the main board's light shows
// once the items saw the message.
class Witness {
public:
    static constexpr std::int64_t kPlayerId = 3001;
    static constexpr std::int64_t kPanelId = 3002;
    // The COMM_FTP_DONE row of the route table spells this number out as "key":4321, so the two
    // must change together or the transfer stays listed and the row loses its word "transfer".
    static constexpr std::int64_t kTransferKey = 4321;

    // A music player on the main board and an alarm panel on the board 101 besides the lights.
    static Json items() {
        // The sample records are indexed by the numeric value of ItemTypes, so their order has to
        // follow that enum.
        Json panel = test::itemRecordsOfEveryKind()[std::size_t(ItemTypes::security)];
        panel["id"] = kPanelId;
        // The panel sits on the follower, so a main board's message can reach it only by the route
        // for items that listen to the main board. On board 100 the ordinary item step could reach
        // it too, and the word "panel" would prove less.
        panel["device_id"] = 101;
        return Json::array(
            {test::LinkWorld::itemRecord(kPlayerId, 100, ItemTypes::musicPlayer), panel});
    }

    // Listens to `world`, and starts a file transfer of its main board for a reply to end.
    explicit Witness(test::LinkWorld& world) : world_(world) {
        Application& app = world.app();
        // Makes a slot that records one word. The slot takes no arguments, which Qt accepts for
        // signals of differing signatures, and it keeps only the pointer, so the words passed in
        // have to be string literals or live as long as the connection.
        const auto says = [this](const char* what) {
            return [this, what] { parts_.insert(what); };
        };
        // Naming context_ as the receiver ties each connection to the witness: Qt drops them when
        // context_ is destroyed, so a world that outlives its witness cannot call back into it.
        QObject::connect(&app.bluetoothAccess(), &BluetoothAccessService::accessRequested,
                         &context_, says("pairing"));
        BoardLinkKeeper& link = app.boardLink();
        QObject::connect(&link, &BoardLinkKeeper::loginAccepted, &context_, says("login"));
        QObject::connect(&link, &BoardLinkKeeper::versionReported, &context_, says("version"));
        QObject::connect(&link, &BoardLinkKeeper::devicesReported, &context_, says("devices"));
        QObject::connect(&link, &BoardLinkKeeper::supportCancelled, &context_, says("support"));
        QObject::connect(&link, &BoardLinkKeeper::localUpdatePinged, &context_,
                         says("update ping"));
        ServiceManager& services = app.serviceManager();
        QObject::connect(&services.authenticationManagement,
                         &AuthenticationManagement::boardTimeAnswered, &context_, says("clock"));
        QObject::connect(&services.authenticationManagement,
                         &AuthenticationManagement::boardLocationAnswered, &context_,
                         says("location"));
        QObject::connect(&services.espManager, &EspManager::wifiInfo, &context_, says("wifi"));
        QObject::connect(&services.scenarioManagement, &ScenarioManagement::scenesListed, &context_,
                         says("scenes"));
        QObject::connect(&services.gsmManagement, &GsmManagement::gsmInfo, &context_, says("gsm"));
        QObject::connect(&services.remoteManagement, &RemoteManagement::remoteCaptured, &context_,
                         says("remote"));
        // parts() reads an empty transfer list as "transfer", so one entry has to be pending from
        // the start. Without it the word would turn up in every row of the route table.
        app.fileTransfers().add({.rw = 1,
                                 .key = kTransferKey,
                                 .boardUid = world.main().uid,
                                 .path = "/0:/file",
                                 .data = "x",
                                 .crc = true,
                                 .encrypted = false,
                                 .isRaw = false,
                                 .isMusic = false,
                                 .callbacks = {}});
    }

    // What the parts did, in alphabetical order.
    std::string parts() {
        // Signals have already filled parts_ when this runs. The remaining words come from state
        // sampled now, which works because the world is new and each condition starts out false,
        // so this belongs after the delivery.
        test::LinkWorld& w = world_;
        const auto changed = [this](bool happened, const char* what) {
            if (happened) parts_.insert(what);
        };
        changed(w.session(w.dependent()).report().rescueConfigApplied, "rescue");
        changed(!w.session(w.dependent()).address().isNull(), "address");
        changed(w.session(w.main()).localUp(), "local up");
        changed(w.session(w.main()).brokerUp(), "broker up");
        changed(w.building().logsLoaded, "logs");
        // This light belongs to the dependent board, so the top-level "st" added to a main board's
        // message does not touch it. It turns 1 only through a packet that names id 1002.
        changed(w.item<Swl>(test::LinkWorld::dependentLightId)->st == 1, "states");
        changed(w.sent.count(T::COMM_SYS_LOGIN) > 0, "login sent");
        changed(w.sent.count(T::COMM_SYS_WIFI_INFO) > 0, "wifi asked");
        changed(w.item<MusicPlayer>(kPlayerId)->sdListingPath == "/1:/music", "listing");
        changed(!w.item<Security>(kPanelId)->logs.empty(), "panel");
        changed(w.app().fileTransfers().list().empty(), "transfer");
        // The set has sorted the words and merged repeats, so the order of events does not matter:
        // "version", "login" and "local up" come out as "local up, login, version". Expected
        // strings have to be written in that order.
        std::string out;
        for (const std::string& part : parts_)
            out += (out.empty() ? "" : ", ") + part;
        return out;
    }

private:
    test::LinkWorld& world_;
    const QObject context_;
    std::set<std::string> parts_;
};

// What routing does with each type of board message: the part that handles it (told by what it
// did; none for a handler that leaves no trace here), whether the type has its one handler at
// all, and whether the board's items see the message afterwards. Types without a handler go to
// the items alone; a route may serve only the LAN or only the broker.
TEST(ReplyRoutes, EachTypeReachesItsHandlerThenTheItemsAsItsRouteSays) {
    // `parts` is compared as a whole, so an unexpected extra effect fails a row just as a missing
    // one does. `routed` is about the type and not the channel: COMM_MQTT_LOGIN on the LAN leaves
    // no trace, yet its row says true because the handler exists for the broker.
    struct Case {
        T type;
        const char* body;
        bool overBroker;
        const char* parts;
        bool routed;
        bool items;
    };
    const Case cases[] = {
        {T::COMM_AUDIO_BT_KEY_REQUEST, R"({"name":"Phone","id":1,"port":2})", false, "pairing",
         true, true},
        {T::COMM_SYS_SET_RESCUE_CONFIG, R"({"r":0,"uid":"HV-MAIN-2"})", false, "rescue", true,
         true},
        {T::COMM_SYS_GET_INFO, R"({"r":0})", false, "", true, false},
        {T::COMM_SYS_RECONNECT, R"({"r":0})", false, "login sent", true, false},
        {T::COMM_SYS_RELOAD_DATABASE, R"({"r":0})", false, "", false, true},
        {T::COMM_SYS_NET_DEVICES,
         R"({"r":0,"netDevices":[{"id":102,"ip":"10.0.0.7","connected":true}]})", false, "address",
         true, true},
        {T::COMM_SYS_GET_TIME, R"({"r":0,"h":7})", false, "clock", true, true},
        {T::COMM_SYS_SET_LOCATION, R"({"r":0})", false, "location", true, true},
        {T::COMM_SYS_DEVICES_INFO, R"({"devices":[]})", false, "devices", true, true},
        {T::COMM_SYS_CANCEL_SUPPORT, R"({"r":0})", false, "support", true, true},
        {T::COMM_SYS_GET_LOGS, R"({"log":[]})", false, "logs", true, true},
        {T::COMM_BR_UPDATE_ITEM, R"({"packets":[{"id":1002,"st":1}]})", false, "states", true,
         true},
        {T::COMM_BR_GET_ALL_ITEM_STATES, R"({"packets":[{"id":1002,"st":1}]})", false, "states",
         true, true},
        {T::COMM_FTP_SCAN_PATH, R"({"r":0,"path":"/1:/music","list":[]})", false, "listing", true,
         true},
        {T::COMM_FTP_MOVE_FILES, R"({"r":0})", false, "", true, true},
        {T::COMM_SYS_WIFI_INFO,
         R"({"r":0,"mac":"m","connected":true,"ssid":"s","pass":"p","list":[]})", false, "wifi",
         true, true},
        {T::COMM_SYS_WIFI_CHANGE_PASS, R"({"r":0})", false, "wifi asked", true, true},
        {T::COMM_BR_GET_SCENES, R"({"r":0,"done":1,"list":[]})", false, "scenes", true, true},
        {T::COMM_BR_RUN_SCENE, R"({"r":0})", false, "", true, true},
        // Ends the witness's transfer.
        {T::COMM_FTP_DONE, R"({"r":0,"tag":0,"key":4321})", false, "transfer", true, true},
        {T::COMM_SYS_GET_GSM_INFO,
         R"({"r":0,"signal":3,"isOk":true,"registered":true,"mqtt":true,"operator":"o","simState":1})",
         false, "gsm", true, true},
        {T::COMM_SYS_REMOTE_CAPTURED, R"({"r":0})", false, "remote", true, true},
        // The alarm panel's replies have no handler: the items' step hands them to the panel,
        // the item that hears them from its main board.
        {T::COMM_SYS_CHECK_SECURITY, R"({"r":0,"com":19,"log":[{"t":5}]})", false, "panel", false,
         true},
        {T::COMM_BR_REFRESH_ALL, R"({"r":0})", false, "", false, true},
        // The session's own messages stay with the session.
        {T::COMM_SYS_LOGIN, R"({"r":0,"boardId":"HV-MAIN-1","dv":0,"uv":3})", false,
         "local up, login, version", true, false},
        {T::COMM_SYS_PING, R"({"r":0,"boardId":"HV-MAIN-1","dv":0,"uv":3})", false,
         "login sent, version", true, false},
        {T::COMM_FTP_FILE_DATA, "", false, "", true, false},
        // The LAN's keep-alive and firmware ping raise the LAN alone; over the broker they are
        // only replies for the items.
        {T::COMM_SYS_EXTEND_CONNECTION, R"({"r":0})", false, "local up", true, false},
        {T::COMM_SYS_EXTEND_CONNECTION, R"({"r":0})", true, "", true, true},
        {T::COMM_DEVICE_LOCAL_UPDATE_PING, R"({"r":0,"boardId":"HV-MAIN-1","dv":0,"uv":3})", false,
         "login sent, update ping, version", true, false},
        {T::COMM_DEVICE_LOCAL_UPDATE_PING, R"({"r":0,"boardId":"HV-MAIN-1","dv":0,"uv":3})", true,
         "", true, true},
        // The broker's session messages are heard on the broker alone.
        {T::COMM_MQTT_LOGIN, R"({"r":0,"dv":0,"uv":3})", true, "broker up, version", true, false},
        {T::COMM_MQTT_LOGIN, R"({"r":0,"dv":0,"uv":3})", false, "", true, true},
    };
    // Each row gets its own world and witness, so a login, address or log left by one message
    // cannot show up in the words of the next.
    for (const Case& c : cases) {
        const std::string what = std::string(commandTypeName(c.type)) +
                                 (c.overBroker ? " over the broker" : " on the LAN");
        test::LinkWorld world(Witness::items());
        Witness witness(world);
        // An empty body text stands for an empty object. It is not parsed, and the object still
        // takes the "st" added below.
        Json body = *c.body ? parseJson(c.body) : Json::object();
        // Turns {"r":0} into {"r":0,"st":1}. The packet rows keep their inner "st" for light 1002,
        // while this outer one is for the main board's own light.
        body["st"] = 1;
        world.deliver(
            world.main(), c.type, body.dump(),
            {.sender = {}, .fromMqtt = c.overBroker, .authenticated = false, .mqttConnection = {}});
        EXPECT_EQ(witness.parts(), c.parts) << what;
        // Both sides are booleans, so a row with `items` false also checks that the light stayed
        // off.
        EXPECT_EQ(world.item<Swl>(test::LinkWorld::lightId)->st == 1, c.items) << what;
        bool handled = false;
        try {
            // Asks whether the type is taken by trying to register an empty handler: a second one
            // for the same type throws std::logic_error. This has to follow the delivery, because
            // for a type without a handler the attempt succeeds and alters the routes of this
            // world.
            world.app().boardMessages().handle(c.type, {}, [](const BoardMessage&) {});
        } catch (const std::logic_error&) {
            handled = true;
        }
        EXPECT_EQ(handled, c.routed) << what;
    }
}

// Gives each test a new world with one light on the main board (id 1001) and one on the dependent
// board (id 1002), so a test can tell whether a message stayed with its sender's items or crossed
// to another board.
class ReplyRouting : public ::testing::Test {
protected:
    ReplyRouting() {
        light = world.item<Swl>(test::LinkWorld::lightId);
        otherLight = world.item<Swl>(test::LinkWorld::dependentLightId);
        // Counting the signal shows more than reading `st`: a light that was redrawn without a
        // change of value would still raise the count.
        QObject::connect(&*light, &Item::changed, [this] { ++lightRedraws; });
    }
    void fromMain(T type, const std::string& text, const MessageOrigin& origin = {}) {
        world.deliver(world.main(), type, text, origin);
    }

    test::LinkWorld world;
    std::shared_ptr<Swl> light;
    std::shared_ptr<Swl> otherLight;
    int lightRedraws = 0;
};

TEST_F(ReplyRouting, ItemUpdateReachesItemsOfEveryBoard) {
    // The packet is matched by id across the building, though the main board sent it. The message
    // has no "st" outside the packets, so the later item step gives the main board's own light
    // nothing to read.
    fromMain(T::COMM_BR_UPDATE_ITEM, R"({"r":0,"packets":[{"id":1002,"st":1}]})");
    EXPECT_EQ(otherLight->st, 1) << "item on another board of the building";
    EXPECT_EQ(light->st, 0);
    EXPECT_EQ(lightRedraws, 0) << "nothing the light shows changed";
}

TEST_F(ReplyRouting, SceneRecordingKeepsItemStates) {
    // While a scene is being recorded, packets are not applied. Light 1001 is on the sending board
    // and still stays at 0, since the item step does not look inside "packets" either.
    world.building().scenarioMode = true;
    fromMain(T::COMM_BR_GET_ALL_ITEM_STATES, R"({"r":0,"packets":[{"id":1001,"st":1}]})");
    EXPECT_EQ(light->st, 0);
    EXPECT_EQ(lightRedraws, 0);
}

TEST_F(ReplyRouting, ControlCharactersInStatesAreCleaned) {
    // The escapes here are C++ ones, so the text holds real line feeds and a real tab, which
    // strict JSON forbids inside a string. The value a, line feed, b, tab, c must come out as a,
    // line feed, b, c.
    const std::string text = "{\n\"r\":0,\"packets\":[{\"id\":1001,\"com\":19,\"st\":1,"
                             "\"log\":[{\"t\":1,\"v\":\"a\nb\tc\"}]}]}";
    // Calls the packet step directly, so neither the type's handler nor the item step takes part
    // in the result.
    world.app().itemReplies().updateItems(world.main(), text, {});
    ASSERT_EQ(light->logs.size(), 1u);
    EXPECT_EQ(light->logs[0]["v"], "a\nbc") << "line feed kept, tab dropped";
    EXPECT_EQ(light->st, 1) << "a line feed between keys does not spoil the body";
}

TEST_F(ReplyRouting, BrokenPacketEndsTheUpdate) {
    // Packets are applied one by one. The second has no "id" and stops the run, so light 1001
    // keeps its new state, with nothing rolled back, and light 1002 is never reached.
    fromMain(T::COMM_BR_UPDATE_ITEM,
             R"({"packets":[{"id":1001,"st":1},{"st":1},{"id":1002,"st":1}]})");
    EXPECT_EQ(light->st, 1);
    EXPECT_EQ(otherLight->st, 0);
}

TEST_F(ReplyRouting, FailingTypeStepKeepsTheMessageFromTheItems) {
    // The first text is not JSON at all and the second is valid JSON but not an object; both make
    // the type's step fail. The third is an object without the fields the Wi-Fi handler needs,
    // which counts as a dropped reply and not a failure, so its "st" goes on to the light.
    fromMain(T::COMM_SYS_NET_DEVICES, "not json");
    fromMain(T::COMM_SYS_WIFI_INFO, "[1]");
    EXPECT_EQ(lightRedraws, 0);
    fromMain(T::COMM_SYS_WIFI_INFO, R"({"r":0,"st":1})");
    EXPECT_EQ(light->st, 1) << "a handler that drops the reply still lets the items see it";
}

TEST_F(ReplyRouting, FailingItemEndsTheItemStep) {
    // The body is valid JSON, but "st" is text where the light expects a number. The error ends
    // the item step inside the delivery and does not come out to the caller.
    fromMain(T::COMM_BR_REFRESH_ALL, R"({"st":"on"})");
    EXPECT_EQ(lightRedraws, 0);
}

TEST_F(ReplyRouting, SessionRepliesReachTheSessionHandlers) {
    Json time;
    QObject::connect(&world.app().serviceManager().authenticationManagement,
                     &AuthenticationManagement::boardTimeAnswered,
                     [&time](const Json& reply) { time = reply; });
    fromMain(T::COMM_SYS_GET_TIME, R"({"r":0,"h":7,"st":1})");
    EXPECT_EQ(time["h"], 7);
    EXPECT_EQ(light->st, 1) << "the items see the reply too";
}

// A mixed building: switched lights, dimmers and curtains on every board, one id on two boards;
// the follower's curtain reads none of the keys its board sends.
Json mixedItems() {
    using test::LinkWorld;
    // Id 2003 stands on boards 100 and 102, so a packet naming it shows whether both sides of the
    // comparison pick the same item. The curtain 2008 on board 101 is the one the follower's
    // messages have nothing for.
    return Json::array(
        {LinkWorld::itemRecord(2001, 100, ItemTypes::dimLight),
         LinkWorld::itemRecord(2002, 100, ItemTypes::curtain), LinkWorld::itemRecord(2003, 100),
         LinkWorld::itemRecord(2004, 101), LinkWorld::itemRecord(2005, 102),
         LinkWorld::itemRecord(2006, 102, ItemTypes::dimLight), LinkWorld::itemRecord(2003, 102),
         LinkWorld::itemRecord(2007, 100), LinkWorld::itemRecord(2008, 101, ItemTypes::curtain)});
}

// Every item's state, log and redraw count, one line each.
class ItemsSeen {
public:
    explicit ItemsSeen(Building& building) : building_(building) {
        // Sized before the slots are connected, because they write by index. The index is the
        // item's place in the building, so items must not be added or reordered while an ItemsSeen
        // is in use. The slots also hold `this`, so the object must stay where it was built.
        redraws_.resize(building.items().size());
        for (std::size_t i = 0; i < building.items().size(); ++i)
            QObject::connect(&*building.items()[i], &Item::changed, [this, i] { ++redraws_[i]; });
    }
    std::string describe() const {
        std::string out;
        for (std::size_t i = 0; i < building_.items().size(); ++i) {
            const Item& item = *building_.items()[i];
            // Id and board together name a line, as 2003 alone would be ambiguous: "2003@100" and
            // "2003@102" are different items.
            out += std::to_string(item.id) + "@" + std::to_string(item.deviceId);
            // Only items that are an Swl add their switch fields. For the others a difference
            // shows through the logs and the redraw count.
            if (const auto* light = dynamic_cast<const Swl*>(&item))
                out += " st " + std::to_string(light->st) + " key " + std::to_string(light->keyId) +
                       (light->byKey ? " byKey" : "") + (light->hasSchedule ? " scheduled" : "");
            out += " logs " + Json(item.logs).dump() + " redraws " + std::to_string(redraws_[i]);
            out += "\n";
        }
        return out;
    }

private:
    Building& building_;
    std::vector<int> redraws_;
};

// The plain rule routing must match: item states first, then every item of the board gets the
// whole message in order, until one fails.
void handToEveryItem(test::LinkWorld& world, KnxDevice& board, T type, const std::string& text) {
    const bool itemStates =
        type == T::COMM_BR_UPDATE_ITEM || type == T::COMM_BR_GET_ALL_ITEM_STATES;
    // Packets go first and by id over the whole building, and are skipped during scene recording.
    // They are outside the try block below, which covers only decoding and the item loop.
    if (itemStates && !world.building().scenarioMode)
        world.app().itemReplies().updateItems(board, text, {});
    // A body that cannot be decoded reaches no item. If an item throws, those before it keep their
    // changes and those after it see nothing, and swallowing the error matches a delivery, which
    // does not pass it on either.
    try {
        const Json body = decodeReplyBody(text);
        for (const auto& item : board.items())
            item->onUpdateItem(body);
    } catch (const std::exception&) {
    }
}

TEST(ReplyItemDispatch, ItemsEndAsIfEveryItemOfTheBoardGotEveryMessage) {
    // Rows name a board by role and not by reference, because each message is sent in two worlds
    // that own separate board objects.
    enum Board { Main, Follower, Dependent };
    struct Case {
        Board from;
        T type;
        const char* text;
    };
    // The rows run in order on the same two worlds and build on each other's state, so moving or
    // removing one changes what the later ones start from.
    const Case cases[] = {
        {Main, T::COMM_BR_UPDATE_ITEM,
         R"({"r":0,"packets":[{"id":2003,"st":1},{"id":1002,"st":1}]})"},
        {Dependent, T::COMM_BR_UPDATE_ITEM,
         R"({"packets":[{"id":1001,"st":2},{"id":2005,"keyId":4}]})"},
        {Main, T::COMM_SYS_WIFI_INFO, R"({"r":0,"st":1})"},
        {Dependent, T::COMM_SYS_GET_TIME, R"({"keyId":7,"byKey":true,"h":1})"},
        {Main, T::COMM_BR_REFRESH_ALL, R"({"st":0,"keySt":"x"})"},
        {Main, T::COMM_BR_REFRESH_ALL, R"({"com":19,"log":[{"t":1,"v":"on"}]})"},
        {Follower, T::COMM_BR_REFRESH_ALL, R"({"st":1,"hasSchedule":true})"},
        {Follower, T::COMM_BR_REFRESH_ALL, R"({"reset":1})"},
        {Main, T::COMM_BR_GET_ALL_ITEM_STATES,
         "{\n\"st\":2,\"packets\":[{\"id\":2001,\"com\":19,\"log\":[{\"v\":\"a\tb\"}]}]}"},
        {Main, T::COMM_BR_GET_ALL_ITEM_STATES, "{\n\"st\":3,\"packets\":[{\"id\":2007,\"st\":1}]}"},
        {Main, T::COMM_BR_REFRESH_ALL, R"({"r":0,"other":{"st":1},"hasSchedule":false})"},
        {Dependent, T::COMM_BR_REFRESH_ALL, R"({"st":1})"},
        {Main, T::COMM_BR_REFRESH_ALL, "not json"},
        {Main, T::COMM_BR_REFRESH_ALL, "[1]"},
    };
    // Both worlds start from the same records. One receives messages through routing, which may
    // pass over items that declare no matching key, and the other through the plain loop that
    // skips nobody.
    test::LinkWorld dispatched(mixedItems());
    test::LinkWorld reference(mixedItems());
    const ItemsSeen seenDispatched(dispatched.building());
    const ItemsSeen seenReference(reference.building());
    const auto boardOf = [](test::LinkWorld& world, Board board) -> KnxDevice& {
        return board == Main       ? world.main()
               : board == Follower ? world.follower()
                                   : world.dependent();
    };
    for (const Case& c : cases) {
        dispatched.deliver(boardOf(dispatched, c.from), c.type, c.text);
        handToEveryItem(reference, boardOf(reference, c.from), c.type, c.text);
        // Stops at the first difference, since later rows would start from unequal states and
        // report follow-on failures.
        ASSERT_EQ(seenDispatched.describe(), seenReference.describe()) << "after " << c.text;
    }
    // Shows that the counts tell items apart: at least one went through the whole run without a
    // redraw. A count of 10 cannot match by accident, as "redraws 10" does not contain "redraws
    // 0".
    EXPECT_NE(seenReference.describe().find("redraws 0"), std::string::npos)
        << "some item saw nothing it shows change";
}

TEST_F(ReplyRouting, DeviceList) {
    struct Case {
        const char* entry;
        std::int64_t boardId;
        ConnectionMode reported;
        std::int64_t reportedDv;
        bool addressed;
    };
    // "dv" and "ip" decide the mode of a listed board. With dv 3 and no address it is Wire, with
    // an address it is Local and the address is stored, and dv 0 gives NotConnected. The main
    // board's entry for itself takes the dv 3 but stays NotConnected.
    const Case cases[] = {
        {R"({"id":102,"dv":3})", 102, ConnectionMode::Wire, 3, false},
        {R"({"id":102,"dv":3,"ip":"10.0.0.5"})", 102, ConnectionMode::Local, 3, true},
        {R"({"id":102,"dv":0})", 102, ConnectionMode::NotConnected, 0, false},
        {R"({"id":100,"dv":3})", 100, ConnectionMode::NotConnected, 3, false},
    };
    for (const Case& c : cases) {
        test::LinkWorld fresh;
        KnxDevice& board = c.boardId == 100 ? fresh.main() : fresh.dependent();
        const BoardSession& session = fresh.session(board);
        // Starts from a mode that no row expects, so a NotConnected result must have been written
        // by the reply and cannot be a leftover default.
        fresh.session(board).reportToFill().viaMainBoard = ConnectionMode::Blocked;
        int told = 0;
        QObject::connect(&fresh.link(), &BoardLinkKeeper::devicesReported,
                         [&told, &fresh](KnxDevice& reporter) {
                             EXPECT_EQ(&reporter, &fresh.main());
                             ++told;
                         });
        // Two entries stand before the one under test: id 999, which is no board of the building,
        // and 101 without "dv". Neither may stop the list, or the last entry would go unread.
        const std::string text =
            std::string(R"({"devices":[{"id":999,"dv":1},{"id":101},)") + c.entry + "]}";
        fresh.deliver(fresh.main(), T::COMM_SYS_DEVICES_INFO, text);
        EXPECT_EQ(session.report().viaMainBoard, c.reported) << c.entry;
        EXPECT_EQ(session.report().dv, c.reportedDv) << c.entry;
        EXPECT_EQ(session.address() == QHostAddress(QStringLiteral("10.0.0.5")), c.addressed)
            << c.entry;
        EXPECT_EQ(fresh.session(fresh.follower()).report().dv, 0)
            << "an entry without \"dv\" is skipped";
        // The signal is given once for the list, not once per entry, and names the board that sent
        // it.
        EXPECT_EQ(told, 1) << c.entry;
    }
}

TEST_F(ReplyRouting, DeviceListMovesABoardWithKeysOnlyWhenAuthenticated) {
    const BoardSession& dependent = world.session(world.dependent());
    // Keys make the difference here: the DeviceList test shows the same kind of entry setting the
    // address of a board without them. They have to be given before the first list arrives.
    test::giveKeys(world.session(world.dependent()));
    const std::string text = R"({"devices":[{"id":102,"dv":3,"ip":"10.0.0.5"}]})";
    fromMain(T::COMM_SYS_DEVICES_INFO, text);
    EXPECT_TRUE(dependent.address().isNull());
    // The text is unchanged and only the origin differs, so the new address can be put down to the
    // authenticated flag alone.
    fromMain(T::COMM_SYS_DEVICES_INFO, text,
             MessageOrigin{
                 .sender = {}, .fromMqtt = false, .authenticated = true, .mqttConnection = {}});
    EXPECT_EQ(dependent.address(), QHostAddress(QStringLiteral("10.0.0.5")));
}

TEST_F(ReplyRouting, RescueConfigurationMarksTheNamedBoard) {
    const auto applied = [this](const KnxDevice& board) {
        return world.session(board).report().rescueConfigApplied;
    };
    // A nonzero "r" is a refusal and marks nothing, even with a matching uid. With "r" 0 the uid
    // picks the board: "NOT-OURS" matches none and is passed over, and "HV-MAIN-2" marks the
    // dependent board, not the main board that sent the reply.
    fromMain(T::COMM_SYS_SET_RESCUE_CONFIG, R"({"r":1,"uid":"HV-MAIN-2"})");
    EXPECT_FALSE(applied(world.dependent()));
    fromMain(T::COMM_SYS_SET_RESCUE_CONFIG, R"({"r":0,"uid":"NOT-OURS"})");
    fromMain(T::COMM_SYS_SET_RESCUE_CONFIG, R"({"r":0,"uid":"HV-MAIN-2"})");
    EXPECT_TRUE(applied(world.dependent()));
    EXPECT_FALSE(applied(world.main()));
}

TEST_F(ReplyRouting, CancelSupportIsToldAndTheItemsSeeItToo) {
    int called = 0;
    QObject::connect(&world.link(), &BoardLinkKeeper::supportCancelled,
                     [&called, this](KnxDevice& board) {
                         EXPECT_EQ(&board, &world.main());
                         ++called;
                     });
    fromMain(T::COMM_SYS_CANCEL_SUPPORT, R"({"r":0,"st":1})");
    EXPECT_EQ(called, 1);
    EXPECT_EQ(light->st, 1) << "the items see the reply too";
}

TEST(BuildingReplies, MainBoardAlarmRepliesReachTheFirstPanel) {
    // Two alarm panels on the second board: only the alarm panel's route reaches one of them
    // from the main board, not that board's items.
    const Json records = test::itemRecordsOfEveryKind();
    Json panels = Json::array();
    for (const std::int64_t id : {2001, 2002}) {
        Json record = records[std::size_t(ItemTypes::security)];
        record["id"] = id;
        record["device_id"] = 101;
        panels.push_back(record);
    }
    test::ItemWorld world(panels);
    const auto first = std::dynamic_pointer_cast<Security>(world.building().findItem(2001));
    const auto second = std::dynamic_pointer_cast<Security>(world.building().findItem(2002));
    // The casts give null if an item is absent or of another kind, so this has to hold before
    // either panel is read.
    ASSERT_TRUE(first && second);
    const std::string log = R"({"r":0,"com":19,"log":[{"t":5}]})";
    // Hands the message straight to the router as coming from the main board, while both panels
    // are on board 101. The one log entry in the first panel can therefore come only from the main
    // board's alarm route.
    world.app.app.boardMessages().route(
        test::boardMessage(&world.mainBoard(), T::COMM_SYS_CHECK_SECURITY, log));
    EXPECT_EQ(first->logs.size(), 1u);
    EXPECT_TRUE(second->logs.empty());
}

// An item of a kind no list names that hears one type of message from its building's main board,
// whichever board carries it, and reads nothing of its own board's.
class MainBoardListener final : public Item {
public:
    MainBoardListener(std::int64_t itemId, std::int64_t boardId) {
        id = itemId;
        deviceId = boardId;
    }
    void onUpdateItem(const Json& json, const Command*) override { heard.push_back(json.dump()); }
    // An empty list means the item reads no keys, so the ordinary item step passes it by even when
    // its own board sends the message. What lands in `heard` then came by the main board route.
    std::span<const std::string_view> messageKeys() const override { return {}; }
    std::span<const CommandTypes> mainBoardMessageTypes() const override {
        // The array is static because the returned span only points at it; a plain local array
        // would be gone when the call returns.
        static constexpr CommandTypes types[] = {CommandTypes::COMM_SYS_RELOAD_DATABASE};
        return types;
    }
    std::vector<std::string> heard;
};

// What an item hears from its main board is the item's to say: the link hands a main board's
// message of that type to the building's first such item, once, and another board's to none.
TEST(BuildingReplies, AMainBoardsMessageReachesTheFirstItemThatHearsItsTypeFromThere) {
    test::LinkWorld world;
    // The first listener is carried by the follower and the second by the main board itself. If
    // the carrying board decided who hears the message, the second would win; instead the order in
    // which they are added below decides.
    const auto first = std::make_shared<MainBoardListener>(5001, world.follower().id);
    const auto second = std::make_shared<MainBoardListener>(5002, world.main().id);
    world.building().addItem(first);
    world.building().addItem(second);

    world.deliver(world.main(), T::COMM_SYS_RELOAD_DATABASE, R"({"r":0,"st":1})");
    EXPECT_EQ(first->heard, std::vector<std::string>{R"({"r":0,"st":1})"});
    EXPECT_TRUE(second->heard.empty()) << "only the first";
    EXPECT_EQ(world.item<Swl>(test::LinkWorld::lightId)->st, 1) << "the board's items hear it";

    // The follower is the board that carries the first listener, yet its message adds nothing: the
    // sender is not the main board, and the listener declares no keys for the item step.
    world.deliver(world.follower(), T::COMM_SYS_RELOAD_DATABASE, R"({"r":0})");
    EXPECT_EQ(first->heard.size(), 1u) << "another board's message is not the main board's";
}

} // namespace

// The main board's alarm replies reach the building's panel once, before the board's other
// items: a refusal to arm is told once, and a light of the board still reads the reply.
TEST(AlarmReplies, AMainBoardsAlarmReplyReachesThePanelOnce) {
    Json panel = test::itemRecordsOfEveryKind()[std::size_t(ItemTypes::security)];
    panel["id"] = Witness::kPanelId;
    // Here the panel is on the main board itself, so two paths lead to it: the alarm route and the
    // board's item step. Handling the reply on both would double the redraws and the notices
    // counted below.
    panel["device_id"] = 100;
    test::LinkWorld world(Json::array({panel}));
    const auto alarm = world.item<Security>(Witness::kPanelId);
    int redraws = 0;
    QObject::connect(alarm.get(), &Item::changed, [&redraws] { ++redraws; });
    std::vector<std::string> notices;
    QObject::connect(
        &world.app().snackbar(), &Snackbar::shown,
        [&notices](const std::string&, const std::string& message) { notices.push_back(message); });
    world.deliver(world.main(), T::COMM_SYS_SET_SECURITY,
                  R"({"r":0,"com":17,"faults":[9],"status":0,"st":1})");
    // One redraw and one notice show that the panel handled the reply a single time, while the
    // light on the same board still took "st" from it.
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(alarm->status, 0);
    EXPECT_EQ(world.item<Swl>(test::LinkWorld::lightId)->st, 1) << "the board's items hear it";
}
