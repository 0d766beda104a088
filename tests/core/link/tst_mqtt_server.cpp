/*
 * Drives the application's MQTT transport against a broker started on this machine and checks what
 * reaches the wire, then checks how server pushes are handled with no broker at all. In the
 * transport tests a second client, the probe, listens to the broker and publishes in place of the
 * boards, so a test sees both directions from outside the application. The broker has to run
 * before anything else is built, because its port and certificate file go into the settings; after
 * that, initialize() must succeed before a test sends or publishes. The push tests call the
 * handler directly and compare short text records of what followed.
 */
#include "core/link/BoardSession.h"
#include "core/link/CommunicationManager.h"
#include "core/link/MQTTServer.h"
#include "core/link/MqttTopics.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/items/swl/Swl.h"
#include "core/model/session/ServerSettings.h"
#include "core/model/store/StoreKeys.h"
#include "core/protocol/bridge/COMM_BR_SEND_TELEGRAM.h"
#include "core/protocol/system/COMM_SYS_LOGIN.h"
#include "core/protocol/wire/Cipher.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "core/protocol/wire/NewEncryptionHeader.h"
#include "core/services/session/ServerPushes.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ItemWorld.h"
#include "testkit/LinkWorld.h"
#include "testkit/MosquittoBroker.h"
#include "testkit/MqttProbe.h"
#include "testkit/StoreTestFolder.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>
#include <openssl/evp.h>

using namespace halvoro;

namespace {

// The one item in the fixture's account. The expected JSON texts below spell the number out as
// 1001, so a change here has to be made there as well.
constexpr std::int64_t kLightId = 1001;
// Goes into the main board's "pk" field in SetUp and opens the legacy frames again in the tests;
// both sides must use the same 16 characters.
constexpr char kBoardKey[] = "0123456789abcdef";

// Puts `json` into the application's server settings, as a download does.
void useSettings(Application& app, const Json& json) {
    // The parsed object and its text go in together, made from one value so that they cannot
    // disagree.
    app.serverSettings().replace(json, json.dump());
}

// AES-128-GCM opened with OpenSSL directly: the 20 header bytes as AAD, the nonce the counter's
// four bytes little-endian and eight zeros, the tag last.
std::optional<QByteArray> openIndependently(const QByteArray& packet, const QByteArray& key) {
    // 20 header bytes and 16 tag bytes are the least a packet can have. Anything shorter would
    // give a negative length for the plain text below.
    if (packet.size() < 36) return std::nullopt;
    // The counter lies in header bytes 16 to 19 and is copied as it stands, already little-endian;
    // the other eight bytes keep the zeros set here.
    unsigned char nonce[12] = {};
    std::copy_n(packet.constData() + 16, 4, reinterpret_cast<char*>(nonce));
    // The smart pointer frees the context on the failure path as well as on success.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    const auto* bytes = reinterpret_cast<const unsigned char*>(packet.constData());
    // GCM does not pad, so the plain text is as long as the encrypted body: a packet of 50 bytes
    // gives 14.
    QByteArray plain(packet.size() - 36, '\0');
    int written = 0;
    QByteArray tag = packet.last(16);
    // The order is fixed by GCM: key and nonce, then the header as AAD (no output buffer), then
    // the body, then the tag, and last the final call, which does the verifying. Until that one
    // succeeds the bytes in `plain` are unverified, so any failing step returns nothing instead of
    // them.
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_128_gcm(), nullptr,
                           reinterpret_cast<const unsigned char*>(key.constData()), nonce) != 1 ||
        EVP_DecryptUpdate(context.get(), nullptr, &written, bytes, 20) != 1 ||
        EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(plain.data()), &written,
                          bytes + 20, int(plain.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, 16, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(context.get(), nullptr, &written) != 1)
        return std::nullopt;
    return plain;
}

class BrokerTransport : public ::testing::Test {
protected:
    // Lets a derived fixture ask for a broker with an account. The broker is only constructed
    // here; it starts in SetUp, where a failure can be reported by an assertion.
    explicit BrokerTransport(test::MosquittoBroker::Options brokerOptions = {})
        : broker(std::move(brokerOptions)) {}

    // Each step needs the one before: the running broker supplies the certificate file and the
    // port, the world supplies the application, and the probe connects last. A failed assertion
    // here keeps the test body from running with half a fixture.
    void SetUp() override {
        ASSERT_TRUE(broker.start()) << broker.error().toStdString();
        test::TestApp::Options options;
        // The client accepts the broker's certificate through this file. With an unrelated
        // authority's file the connection stays down, which a test below relies on.
        options.settings.trustStorePath = broker.caFile();
        // The callback edits the account's JSON before the world is built from it, so the board
        // has its key from the start.
        world = std::make_unique<test::ItemWorld>(
            Json::array({test::LinkWorld::itemRecord(kLightId, 100)}),
            [](Json& account) { account["buildings"][0]["devices"][0]["pk"] = kBoardKey; },
            options);
        useSettings(app(), serverSettings(""));
        mqtt = app().communicationManager().mqttServer();
        probe =
            std::make_unique<test::MqttProbe>(test::MqttProbe::Options{.host = broker.host(),
                                                                       .port = broker.port(),
                                                                       .caFile = broker.caFile(),
                                                                       .credentials = {},
                                                                       .clientId = {}});
        ASSERT_TRUE(probe->connect()) << probe->error().toStdString();
        // Subscribing to "#" lets a test decide afterwards which topic it looks at, through
        // heardOn().
        ASSERT_TRUE(probe->subscribe({"#"}));
    }

    // Reads the broker's port, so it may be called only after the broker has started.
    Json serverSettings(const std::string& username, const std::string& password = "secret") {
        return {{"mqtt",
                 {{"url", "localhost"},
                  {"port", broker.port()},
                  {"username", username},
                  {"password", password}}},
                {"wss", {{"url", "localhost"}, {"port", 443}}}};
    }

    // These shortcuts go through `world`, which is empty until SetUp or the test itself has made
    // it.
    Application& app() { return world->app.app; }
    KnxDevice& board() { return world->mainBoard(); }
    BoardSession& session() { return app().boardSessions().of(board()); }

    // Runs an initialisation to its end; true when the connection is up and the broker holds
    // its subscriptions (before that, what the probe publishes would reach nobody).
    bool initialize() {
        // The callback also comes when the connection could not be made, so `done` alone is no
        // proof of success. The conditions below are read from left to right: front() is touched
        // only once the list is known to be non-empty.
        bool done = false;
        mqtt->initialize([&done] { done = true; });
        const auto topics = MqttTopics::of(app().auth());
        return test::waitUntil([&done] { return done; }) && !mqtt->connections().empty() &&
               mqtt->connections().front()->isConnected() && test::waitUntil([&] {
                   // The last topic of the session's list stands for the whole list, which the
                   // transport subscribes in order. This needs a signed-in user, as the list is
                   // empty without one and back() would then be invalid.
                   return broker.subscriptions().contains(QString::fromStdString(topics.back()));
               });
    }

    // The messages the probe heard on `topic`.
    std::vector<QByteArray> heardOn(const QString& topic) const {
        // Goes through everything the probe has heard since it connected, in order of arrival.
        // Earlier messages stay in the result, so a test that sends twice has to count both sends.
        std::vector<QByteArray> payloads;
        for (const auto& message : probe->messages())
            if (message.topic == topic) payloads.push_back(message.payload);
        return payloads;
    }

    // A plain legacy frame of the board, as it answers through the broker.
    static QByteArray boardFrame(CommandTypes type, const Json& body) {
        return LegacyFrame::legacyFrame(false, commandTypeBytes(type),
                                        QByteArray::fromStdString(body.dump()));
    }

    // Declared first and therefore destroyed last: the probe and the application go away while
    // their broker still exists.
    test::MosquittoBroker broker;
    std::unique_ptr<test::ItemWorld> world;
    // The application's own broker transport: its connections log in to the boards.
    MQTTServer* mqtt = nullptr;
    std::unique_ptr<test::MqttProbe> probe;
};

// What each session subscribes, as the broker logged it for that client: seven topics for a
// member, eight for an admin, a waiting guest's building first, a touch panel's topics last.
TEST_F(BrokerTransport, SubscribesTheSessionsTopicsOnTheBrokerAndLogsInToTheBoards) {
    // A member has seven topics: five of the main board, one for the user and one for the
    // building. The admin and the guest each add one to that, the touch panel two.
    const struct {
        const char* name;
        std::function<void(Json&)> account;
        std::function<void(test::ItemWorld&)> session;
        std::size_t topics;
    } cases[] = {
        {"a member", {}, {}, 7},
        {"an admin", [](Json& account) { account["role"] = "admin"; }, {}, 8},
        {"a waiting guest",
         {},
         [](test::ItemWorld& guest) {
             // Both flags are needed together with the building's id for the extra topic,
             // "server/building/77".
             guest.user().guest = guest.user().waiting = true;
             guest.user().guestBuildingId = 77;
         },
         8},
        {"a touch panel",
         {},
         [](test::ItemWorld& panel) {
             panel.app.auth().touchPanelMode = true;
             panel.app.auth().registration.uid = "TP-9";
         },
         9},
    };
    // Every case connects a world of its own to the same broker. The fixture's own application is
    // never initialised in this test.
    for (const auto& c : cases) {
        test::TestApp::Options options;
        options.settings.trustStorePath = broker.caFile();
        test::ItemWorld session(Json::array(), c.account, options);
        if (c.session) c.session(session);
        // The settings have to be in place first, since an initialisation takes the broker's
        // address from them.
        useSettings(session.app.app, serverSettings(""));
        MQTTServer& transport = *session.app.app.communicationManager().mqttServer();
        bool done = false;
        transport.initialize([&done] { done = true; });
        ASSERT_TRUE(test::waitUntil([&done] { return done; })) << c.name;
        ASSERT_TRUE(transport.connections().front()->isConnected()) << c.name;
        // Earlier cases have left their subscriptions in the log of the same broker; the client id
        // separates this session's from theirs.
        const QString clientId = transport.connections().front()->client()->settings().clientId;
        QStringList expected;
        for (const std::string& topic : MqttTopics::of(session.app.auth()))
            expected << QString::fromStdString(topic);
        // The expected list comes from MqttTopics itself, so comparing with it would not notice a
        // topic lost there. The fixed number from the table does.
        ASSERT_EQ(std::size_t(expected.size()), c.topics) << c.name;
        // The callback may come before the broker has logged the last subscription, hence the
        // wait. Comparing whole lists also catches a wrong order or a topic subscribed twice.
        EXPECT_TRUE(test::waitUntil([&] { return broker.subscriptionsOf(clientId) == expected; }))
            << c.name << ": " << broker.subscriptionsOf(clientId).join(' ').toStdString();
        // Counts the logins among everything this application sent, so a repeated login to the
        // board would fail as well.
        EXPECT_EQ(session.app.sent.count(CommandTypes::COMM_MQTT_LOGIN), 1u)
            << c.name << ": the main board";
    }
}

TEST_F(BrokerTransport, TwoInitialisationsInARowConnectOnceAndBothComplete) {
    bool first = false;
    bool second = false;
    // Both calls are made before the event loop runs again, so the second one finds the first
    // still under way.
    mqtt->initialize([&first] { first = true; });
    mqtt->initialize([&second] { second = true; });
    ASSERT_TRUE(test::waitUntil([&] { return first && second; }));
    // The pattern matches clients whose id is 36 hex digits and dashes, the length of a UUID text.
    // The probe is connected to this broker too and must not be counted.
    EXPECT_EQ(broker.log().count(QRegularExpression("New client connected .* as [0-9a-f-]{36}")),
              1);
}

TEST_F(BrokerTransport, AnEmptyUserNameConnectsWithoutCredentials) {
    // A password with no user name beside it: neither may be presented.
    useSettings(app(), serverSettings("", "ignored"));
    ASSERT_TRUE(initialize());
    // Mosquitto writes the user name into its connection line as u'name', so the absence of "u'"
    // shows that none was sent.
    EXPECT_FALSE(broker.log().contains("u'")) << "no user name presented";
}

TEST_F(BrokerTransport, BoardsWithoutKeysGetLegacyFramesAndALoginAlsoLeavesAsAPacket) {
    ASSERT_TRUE(initialize());
    const COMM_BR_SEND_TELEGRAM telegram(std::vector<Json>{Json{{"id", kLightId}, {"com", 2}}});
    mqtt->send(telegram, board());
    ASSERT_TRUE(
        probe->waitFor([&](const auto&) { return heardOn("HV-MAIN-1/Building").size() == 1; }));
    const QByteArray legacy = heardOn("HV-MAIN-1/Building").front();
    // The first two bytes give the header's length, low byte first: 2C 01 means 300. The casts to
    // quint8 keep a byte above 127 from turning negative.
    const qsizetype headerLength = quint8(legacy[0]) | quint8(legacy[1]) << 8;
    // The two length bytes are not encrypted and have to be cut off before the rest is opened with
    // the board's key.
    const std::string plain = Cipher(kBoardKey).decrypt(legacy.mid(2));
    EXPECT_EQ(plain.substr(0, size_t(headerLength)).front(), '{');
    // The text is matched as it is written, so the order of the keys counts too: "id" before
    // "com".
    EXPECT_NE(plain.find(R"("packets":[{"id":1001,"com":2}])"), std::string::npos) << plain;

    // The telegram left as one message and the login leaves as two, so the wait is for three in
    // all, and the login's are those at index 1 and 2.
    mqtt->send(COMM_SYS_LOGIN(3, "HV-MAIN-1", 1, false, "09120000001", 10), board());
    ASSERT_TRUE(
        probe->waitFor([&](const auto&) { return heardOn("HV-MAIN-1/Building").size() == 3; }));
    const auto all = heardOn("HV-MAIN-1/Building");
    const std::string first = Cipher(kBoardKey).decrypt(all[1].mid(2));
    EXPECT_NE(first.find(R"("uid":"HV-MAIN-1")"), std::string::npos) << "the legacy frame first";
    // The header can be read without a key, so its flags are enough to recognise the login packet;
    // the body is not opened here.
    const auto header = NewEncryptionHeader::parse(all[2]);
    ASSERT_TRUE(header);
    EXPECT_TRUE(header->encrypted() && header->isLogin()) << "then as a packet";
}

TEST_F(BrokerTransport, ABoardWithASessionKeyGetsPacketsThatOpenUnderIt) {
    ASSERT_TRUE(initialize());
    // Sets by hand what a login reply would otherwise bring: a key of 16 bytes, as AES-128 needs,
    // and the session's id.
    session().packetKeys().sessionKey = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    session().packetKeys().sessionId = 0x5E550001;
    const COMM_BR_SEND_TELEGRAM telegram(std::vector<Json>{Json{{"id", kLightId}, {"com", 2}}});
    mqtt->send(telegram, board());
    ASSERT_TRUE(
        probe->waitFor([&](const auto&) { return heardOn("HV-MAIN-1/Building").size() == 1; }));
    // The packet is opened without the application's own code, so that a mistake made equally in
    // sealing and opening cannot cancel itself out. Taking the first message also means that a
    // legacy frame sent ahead of the packet would fail here.
    const auto plain =
        openIndependently(heardOn("HV-MAIN-1/Building").front(), session().keys().sessionKey);
    ASSERT_TRUE(plain);
    EXPECT_NE(plain->toStdString().find(R"("packets":[{"id":1001,"com":2}])"), std::string::npos);
}

TEST_F(BrokerTransport, BoardFramesReachTheItemsOnlyWhileTheLanLinkIsDown) {
    ASSERT_TRUE(initialize());
    const auto light = std::dynamic_pointer_cast<Swl>(world->building().findItem(kLightId));
    // The last of the board's topics, on which it answers this one user.
    const QString topic = QStringLiteral("HV-MAIN-1/Users/%1").arg(app().auth().deviceUserId());
    const auto state = [](int st) {
        return boardFrame(CommandTypes::COMM_BR_UPDATE_ITEM,
                          {{"r", 0}, {"packets", Json::array({{{"id", kLightId}, {"st", st}}})}});
    };
    // Declared before `listening`, and so destroyed after it: the connection is cut before the
    // counter it writes to is gone.
    int heard = 0;
    const QObject listening;
    QObject::connect(mqtt, &MQTTServer::messageHeard, &listening,
                     [&heard, &topic](const std::string& on, const QByteArray&) {
                         heard += on == topic.toStdString();
                     });
    // The first frame shows that the path works while the LAN link is down. It also sets the state
    // to 1, so that a later frame with 0 would be noticed if it got through.
    ASSERT_TRUE(probe->publish(topic, state(1)));
    ASSERT_TRUE(test::waitUntil([&] { return light->st == 1; }));

    // A packet that does not open is dropped, not read again as a legacy frame.
    QByteArray forged = NewEncryptionHeader::build({.group = 3,
                                                    .command = 1,
                                                    .transmitterId = 100,
                                                    .receiverId = 1,
                                                    .sessionId = 1,
                                                    .counter = 1})
                            .toBytes();
    // Behind the well-formed header lies a frame that would set the state to 0, closed by 16
    // invented tag bytes that cannot verify.
    forged.append(state(0)).append(QByteArray(16, 't'));
    ASSERT_TRUE(probe->publish(topic, forged));
    // From here on the LAN link counts as up, so the next frame, readable and with state 0, must
    // leave the light as it is.
    session().setLocalUp(true);
    ASSERT_TRUE(probe->publish(topic, state(0)));
    // The probe's own copy of the last message arriving means the client had it too; the client
    // has handled each by the time it tells it heard it.
    ASSERT_TRUE(probe->waitFor([&](const auto&) { return heardOn(topic).size() == 3; }));
    // Three messages were published on this topic. Without the wait, the check below could pass
    // merely because the last one had not come in yet.
    ASSERT_TRUE(test::waitUntil([&heard] { return heard >= 3; }));
    EXPECT_EQ(light->st, 1) << "neither the forged packet nor a frame while the LAN is up";
}

// Share topics come and go one by one: a topic let go of is no longer heard, the others are.
TEST_F(BrokerTransport, AShareTopicLetGoOfIsNoLongerHeard) {
    std::vector<std::string> shares;
    const QObject listening;
    QObject::connect(mqtt, &MQTTServer::messageHeard, &listening,
                     [&shares](const std::string& topic, const QByteArray& payload) {
                         // The session's other topics raise the same signal, so the prefix keeps
                         // them out of the list. Share payloads travel as Base64 and are decoded
                         // before they are recorded.
                         if (topic.starts_with("ShareItem/"))
                             shares.push_back("share " + topic + " " +
                                              QByteArray::fromBase64(payload).toStdString());
                     });
    // There is no connection yet at this point; the request has to be kept until initialize()
    // makes one.
    mqtt->subscribeTo("ShareItem/early");
    ASSERT_TRUE(initialize());
    const QString clientId = mqtt->connections().front()->client()->settings().clientId;
    const auto subscribed = [&](const char* topic) {
        return test::waitUntil([&] { return broker.subscriptionsOf(clientId).contains(topic); });
    };
    EXPECT_TRUE(subscribed("ShareItem/early")) << "asked for before the connection was made";
    mqtt->subscribeTo("ShareItem/kept");
    mqtt->subscribeTo("ShareItem/dropped");
    // Proves that the topic was really held before it is let go of. Otherwise a subscription that
    // never happened would look like a successful removal.
    ASSERT_TRUE(subscribed("ShareItem/dropped"));
    mqtt->unsubscribeFrom("ShareItem/dropped");
    // The connection handles its requests in order: once this one is in, the other one is too.
    mqtt->subscribeTo("ShareItem/marker");
    ASSERT_TRUE(subscribed("ShareItem/marker"));

    // The dropped topic is published first. Once the message on the kept topic is in, an earlier
    // one would already be in the list, so no fixed delay is needed to show that it did not come.
    ASSERT_TRUE(probe->publish("ShareItem/dropped", QByteArray("one").toBase64(), 2));
    ASSERT_TRUE(probe->publish("ShareItem/kept", QByteArray("two").toBase64(), 2));
    // The list is checked for content first because back() on an empty vector is undefined.
    ASSERT_TRUE(test::waitUntil(
        [&] { return !shares.empty() && shares.back() == "share ShareItem/kept two"; }));
    EXPECT_EQ(shares, std::vector<std::string>{"share ShareItem/kept two"});
}

TEST_F(BrokerTransport, AfterTheBrokerCameBackACommandStillArrives) {
    ASSERT_TRUE(initialize());
    broker.stop();
    // The client must have noticed the loss before the broker returns; otherwise the later wait
    // could be satisfied by the old connection's state.
    ASSERT_TRUE(test::waitUntil([&] { return !mqtt->connections().front()->isConnected(); }));
    ASSERT_TRUE(broker.restart()) << broker.error().toStdString();
    // No second initialisation is asked for: the client has to reconnect by itself.
    ASSERT_TRUE(test::waitUntil([&] { return mqtt->connections().front()->isConnected(); }));
    // A new probe is used because the fixture's own was connected to the broker that was stopped.
    // It subscribes before the command is sent, so the command cannot pass unheard.
    test::MqttProbe listener({.host = broker.host(),
                              .port = broker.port(),
                              .caFile = broker.caFile(),
                              .credentials = {},
                              .clientId = {}});
    ASSERT_TRUE(listener.connect() && listener.subscribe({"HV-MAIN-1/#"}));
    mqtt->send(COMM_BR_SEND_TELEGRAM(std::vector<Json>{Json{{"id", kLightId}, {"com", 2}}}),
               board());
    EXPECT_TRUE(listener.waitFor(1));
}

TEST_F(BrokerTransport, ABrokerOutsideTheTrustStoreLeavesTheConnectionDownWithoutRetrying) {
    test::TestApp::Options options;
    // A certificate file that did not issue the broker's certificate, so the TLS handshake is
    // refused on the client's side.
    options.settings.trustStorePath = broker.unrelatedCaFile();
    test::ItemWorld elsewhere(Json::array(), nullptr, options);
    useSettings(elsewhere.app.app, serverSettings(""));
    MQTTServer& distrustful = *elsewhere.app.app.communicationManager().mqttServer();
    bool done = false;
    distrustful.initialize([&done] { done = true; });
    // The callback must come after a failed connection too, or whoever waits for the
    // initialisation would wait for ever.
    ASSERT_TRUE(test::waitUntil([&done] { return done; }));
    EXPECT_FALSE(distrustful.connections().front()->isConnected());
    const MqttClient& client = *distrustful.connections().front()->client();
    EXPECT_EQ(client.state(), MqttClient::State::Disconnected);
    // A refused certificate differs from a lost connection: there the client tries again by
    // itself, as the test before this one shows, but here nothing may be scheduled.
    EXPECT_FALSE(client.reconnectPending()) << "one attempt, no retry storm";
}

// A broker that asks for an account. As SetUp does nothing here, a test has to start the broker
// and set `world` and `mqtt` itself, in that order, and must not call heardOn(), since there is no
// probe.
class BrokerWithAccount : public BrokerTransport {
protected:
    BrokerWithAccount()
        : BrokerTransport({.credentials = test::MqttCredentials{"board", "right"}}) {}
    void SetUp() override {} // the probe would need the account too; not used here
};

TEST_F(BrokerWithAccount, WrongCredentialsAreLoggedAndTriedAgainAtTheNextInitialisation) {
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    test::TestApp::Options options;
    options.settings.trustStorePath = broker.caFile();
    world = std::make_unique<test::ItemWorld>(Json::array(), nullptr, options);
    mqtt = app().communicationManager().mqttServer();
    useSettings(app(), serverSettings("board", "wrong"));
    // initialize() checks for a live connection before it waits for subscriptions, so a refused
    // login gives false.
    EXPECT_FALSE(initialize());
    // The same application and transport are kept, so the second attempt succeeds only if it takes
    // up the changed password.
    useSettings(app(), serverSettings("board", "right"));
    EXPECT_TRUE(initialize()) << "the next initialisation tries again";
}

// What each push on a "server/..." topic sets in motion, one line each: a synchronisation asked
// of the server and, once it answered, the guest admitted (under the code kept) and the page
// opened; the guest's access question for a building of the account, the ticket message and
// the renewed QR code for the screens that show them.
TEST(ServerPushes, EachServerCommandReachesItsHandler) {
    // The building's version in every case. A push that names the same version asks for nothing;
    // one that names 999 sets off a synchronisation.
    constexpr std::int64_t kVersion = 5;
    // Each "value" is JSON text inside JSON and is parsed a second time. The pairs of rows differ
    // in one detail: a ticket message shows a snackbar for user_id 2 but not for 1, the id in the
    // topic; building 10 belongs to the account and 99 does not; the code "g-1" is the waiting
    // guest's and "other" is not. In the row for command 20 the numeric id 4 reaches the signal as
    // text.
    const struct {
        const char* topic;
        Json push;
        std::vector<std::string> calls;
        std::vector<std::string> slots;
        std::size_t snackbars;
    } cases[] = {
        {"server/user/1",
         {{"command", 18}, {"value", R"({"user_id":2})"}},
         {},
         {R"(ticket server/user/1 {"user_id":2})"},
         1},
        {"server/user/1",
         {{"command", 18}, {"value", R"({"user_id":1})"}},
         {},
         {R"(ticket server/user/1 {"user_id":1})"},
         0},
        {"server/user/1", {{"command", 19}, {"value", "{}"}}, {}, {}, 0},
        {"server/building/10",
         {{"command", 20}, {"value", R"({"name":"Sara","guestName":"S","id":4})"}},
         {},
         {"ask 10 4 Sara S"},
         0},
        {"server/building/99", {{"command", 20}, {"value", R"({"name":"Sara"})"}}, {}, {}, 0},
        {"server/user/1",
         {{"command", 21}, {"value", R"({"building_user_id":5,"uuid":"q"})"}},
         {},
         {"qr 5 q"},
         0},
        {"server/user/1",
         {{"command", 22}, {"value", R"({"id":"g-1"})"}},
         {"synchronize", "admit g-1", "route /building"},
         {},
         0},
        {"server/user/1", {{"command", 22}, {"value", R"({"id":"other"})"}}, {}, {}, 0},
        {"server/building/10",
         {{"command", 23}, {"value", R"({"version":)" + std::to_string(kVersion) + "}"}},
         {},
         {},
         0},
        {"server/building/10",
         {{"command", 23}, {"value", R"({"version":999})"}},
         {"synchronize", "route /dashboard"},
         {},
         0},
        {"server/user/1", {{"command", 77}, {"value", "{}"}}, {}, {}, 0},
    };
    for (const auto& c : cases) {
        // Declared ahead of the world so that it outlives the object whose signals write into it.
        std::vector<std::string> slots;
        // A store of its own: an admitted guest's code is kept there.
        test::StoreTestFolder folder;
        test::TestApp::Options options;
        options.installKeyFolder = folder.keyFolder();
        test::ItemWorld world(Json::array(), {}, options);
        Application& app = world.app.app;
        app.store().init(folder.storeFolder());
        // Makes the user a waiting guest with a known code, which the pushes of command 22 are
        // compared with.
        world.user().waiting = true;
        world.user().uuid = "g-1";
        world.building().version = kVersion;
        CapturedSnackbars snackbars(app.snackbar());
        QObject::connect(&app.serverPushes(), &ServerPushes::ticketPushed,
                         [&](const std::string& topic, const std::string& json) {
                             slots.push_back("ticket " + topic + " " + json);
                         });
        QObject::connect(&app.serverPushes(), &ServerPushes::qrCodeRenewed,
                         [&](std::int64_t buildingUserId, const std::string& uuid) {
                             slots.push_back("qr " + std::to_string(buildingUserId) + " " + uuid);
                         });
        QObject::connect(&app.serverPushes(), &ServerPushes::guestAccessAsked,
                         [&](std::int64_t building, const std::string& id, const std::string& name,
                             const std::string& guestName) {
                             slots.push_back("ask " + std::to_string(building) + " " + id + " " +
                                             name + " " + guestName);
                         });
        // Remembered before the push, so that a route is recorded only when the page really
        // changed.
        const std::string page = app.routes().current();

        app.serverPushes().handleMessage(c.topic, QByteArray::fromStdString(c.push.dump()));

        std::vector<std::string> calls;
        auto& waiting = world.app.server.waiting;
        // Requests stay in this queue until the test answers them. That keeps the order visible:
        // first the question to the server, then what its answer sets in motion.
        if (!waiting.empty() && waiting.front().endpoint == Urls::synchronization) {
            calls.emplace_back("synchronize");
            // Moved out before the entry is removed, because pop_front() destroys the entry and
            // the callback with it.
            const auto answer = std::move(waiting.front().answer);
            waiting.pop_front();
            answer(QByteArray::fromStdString(
                Json{{"user", test::itemWorldAccount(Json::array())}}.dump()));
            world.app.clock.advance(0);
            // The user is read from the session again after the answer, and may be absent. The
            // code is read from the store, so the record "admit g-1" shows that it was kept there,
            // not just held in memory.
            if (app.auth().user && app.auth().user->guest)
                calls.push_back("admit " + app.store().readString(storeKeys::uuid));
            if (app.routes().current() != page) calls.push_back("route " + app.routes().current());
        }
        // A second synchronisation, or a request to any other endpoint, would still be in the
        // queue and fail here.
        EXPECT_TRUE(waiting.empty()) << c.push.dump();
        EXPECT_EQ(calls, c.calls) << c.push.dump();
        EXPECT_EQ(slots, c.slots) << c.push.dump();
        EXPECT_EQ(snackbars.shown.size(), c.snackbars) << c.push.dump();
    }
}

} // namespace

TEST(ServerPushes, AStaffNotificationReachesTheDesktopUnlessTheNumberIsMuted) {
    // The muted numbers are compared with the signed-in user's own mobile, not with the sender
    // "Ali": 09120000000 silences the message, 09350000000 does not. The sender goes into the
    // title, while the payload's title and message form the body, joined by a line break.
    const struct {
        QStringList muted;
        std::string payload;
        std::vector<std::string> shown;
    } cases[] = {
        {{},
         R"({"from":"Ali","title":"Door","message":"left open"})",
         {"پیام جدید از طرف Ali|Door\nleft open"}},
        {{"09120000000"}, R"({"from":"Ali","title":"Door","message":"left open"})", {}},
        {{"09350000000"},
         R"({"from":"Ali","title":"Door","message":"left open"})",
         {"پیام جدید از طرف Ali|Door\nleft open"}},
        {{}, R"({"from":"Ali","title":"Door"})", {}}, // no message: nothing half-shown
        {{}, "not json", {}},
    };
    for (const auto& c : cases) {
        test::TestApp::Options options;
        options.settings.mutedNotificationMobiles = c.muted;
        test::ItemWorld world(Json::array(), {}, options);
        world.user().mobile = "09120000000";
        std::vector<std::string> shown;
        QObject::connect(&world.app.app.serverPushes(), &ServerPushes::staffNotified,
                         [&](const std::string& title, const std::string& body) {
                             shown.push_back(title + "|" + body);
                         });
        // The message is handed over directly, so the user need not be an admin who subscribes
        // this topic.
        world.app.app.serverPushes().handleMessage("notifications",
                                                   QByteArray::fromStdString(c.payload));
        // An empty expected list also covers the text that is not JSON: it must neither notify nor
        // throw.
        EXPECT_EQ(shown, c.shown) << c.payload;
    }
}
