/*
 * Drives the services that talk to the server through a fake gateway: a call queues a request, the
 * test answers it, and the account, the settings, the store and the next queued request show the
 * effect. The cases cover the server settings and their cache, the status poll, the support desk's
 * data, a building's users and the boards of shared items. They share one world made of a
 * signed-in account and a store of its own. What a test puts in the store or the account has to be
 * there before the call that reads it, and an answer can be given only while a request is waiting.
 */
#include "core/link/MQTTServer.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/building/SharedItem.h"
#include "core/model/building/SharedItemDevice.h"
#include "core/model/item/Item.h"
#include "core/model/session/ServerSettings.h"
#include "core/model/store/StoreKeys.h"
#include "core/services/building/SharedItemBoards.h"
#include "core/services/session/MainService.h"
#include "core/support/JsonCodec.h"
#include "testkit/ModelFixtures.h"
#include "testkit/StoreTestFolder.h"
#include "testkit/TestApp.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

constexpr const char* kServerServicesMobile = "09120000000";

// A complete settings text in which only the version varies, so tests can compare versions. The
// hosts are loopback, which keeps the broker link that loading starts on this machine.
std::string settingsText(int version) {
    return R"({"version":)" + std::to_string(version) +
           R"(,"mqtt":{"url":"127.0.0.1","port":1,"username":"u","password":"p"},)"
           R"("wss":{"url":"127.0.0.1","port":2},"deviceUrl":"d"})";
}

// A signed-in fixture account (buildings 10 and 20) with its own store.
struct ServiceWorld {
    // Declared first so that the folder outlives the app and the store inside it.
    test::StoreTestFolder folder;
    test::TestApp app;
    MainService& service = app.app.mainService();
    ServerSettings& settings = app.app.serverSettings();
    StorageManager& store = app.app.store();
    std::shared_ptr<User> user;

    explicit ServiceWorld(bool guest = false) {
        store.init(folder.storeFolder());
        store.writeString(storeKeys::mobile, kServerServicesMobile);
        user = app.signIn(test::userFixture());
        // Set after the sign-in, on the account object that the services then see.
        user->guest = guest;
    }
    FakeServerGateway& server() { return app.server; }
    // Needs a waiting request, as front() of an empty queue is undefined.
    Urls nextRequest() const { return app.server.waiting.front().endpoint; }
    // For answers with a text. A request that fails without one is given through server().reply
    // with an empty optional.
    void answer(const std::string& reply) {
        ASSERT_FALSE(app.server.waiting.empty());
        app.server.reply(QByteArray::fromStdString(reply));
    }
    // Goes through the app's own writer, so the cache has the form that reading expects; writing
    // under the store key directly gives an unreadable one.
    void cache(const std::string& text) { ASSERT_TRUE(app.app.secrets().writeServerConfigs(text)); }
    std::optional<std::string> cached() { return app.app.secrets().readServerConfigs(); }
    std::size_t brokerConnections() {
        return app.app.communicationManager().mqttServer()->connections().size();
    }
    // A status reply with `buildings` and `messages` (none: no "messages" key).
    static Json status(Json buildings, std::optional<Json> messages = std::nullopt) {
        // By default an acceptable reply, so a test can spoil one field and know that this field
        // decides. The mqVersion 5 is what the account's mqttVersion should become.
        Json reply = {{"msg", "ok"},
                      {"mqVersion", 5},
                      {"dateTime", "2026-12-15 10:20:30"},
                      {"buildings", std::move(buildings)}};
        // Without messages the key is left out altogether, which is not the same as an empty list.
        if (messages) reply["messages"] = *messages;
        return reply;
    }
    // Sent with hide false, so a message found hidden afterwards was hidden by the app from its
    // own list of ids.
    static Json message(std::int64_t id, const char* type = "info") {
        return {{"id", id},    {"text", "t"},   {"once_show", 1}, {"message_type", type},
                {"image", ""}, {"hide", false}, {"param_1", ""},  {"param_2", ""}};
    }
};

} // namespace

TEST(MainServiceSettingsText, RawBreaksAndLoneBackslashesReadValidEscapesKeepTheirMeaning) {
    struct Case {
        const char* name;
        std::string text;
        // Compared after the JSON has been read, so it is the meaning of the text and not its
        // spelling.
        std::optional<std::string> value; // of "k"; none: the text does not read
    };
    const Case cases[] = {
        {"raw line feed inside a text", "{\"k\":\"a\nb\"}", "a\nb"},
        {"raw carriage return and tab", "{\"k\":\"a\r\tb\"}", "a\r\tb"},
        {"lone backslash", R"({"k":"C:\dir"})", "C:\\dir"},
        {"escaped quote", R"({"k":"say \"hi\""})", "say \"hi\""},
        {"escaped backslash", R"({"k":"a\\b"})", "a\\b"},
        {"unicode escape", R"({"k":"\u0041"})", "A"},
        {"cut unicode escape", R"({"k":"\u00"})", "\\u00"},
        {"line breaks between keys", "{\n  \"k\": \"v\"\n}\n", "v"},
        {"a list is no settings", R"(["k"])", std::nullopt},
        {"empty failure answer", "", std::nullopt},
        {"unterminated", R"({"k":"v)", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto settings = MainService::readSettingsText(c.text);
        // Stops the case on a mismatch, so the value below is read only from settings that exist.
        ASSERT_EQ(settings.has_value(), c.value.has_value());
        if (c.value) {
            EXPECT_EQ((*settings)["k"], *c.value);
        }
    }
}

TEST(MainServiceSettings, CacheIsReadAndANewerVersionDownloadsAgain) {
    struct Case {
        std::int64_t mqttVersion;
        bool downloads;
    };
    // The cache holds version 3. An account version of 4 is newer and downloads again; 3 is equal
    // and 2 is older, so the cache is enough.
    for (const Case& c : {Case{4, true}, Case{3, false}, Case{2, false}}) {
        SCOPED_TRACE(c.mqttVersion);
        ServiceWorld world;
        // The account's version and the cache must be in place before loading, since loading
        // compares them.
        world.user->mqttVersion = c.mqttVersion;
        world.cache(settingsText(3));
        world.service.loadServerSettings();
        ASSERT_TRUE(world.settings.json());
        EXPECT_EQ((*world.settings.json())["version"], 3);
        // Expected in all three cases, so a pending download does not hold up the connection.
        EXPECT_EQ(world.brokerConnections(), 1u) << "the broker link starts from the cache";
        EXPECT_EQ(!world.server().waiting.empty(), c.downloads);
        if (c.downloads) {
            EXPECT_EQ(world.nextRequest(), Urls::downloadConfig);
        }
    }
}

TEST(MainServiceSettings, NoOrAnUnreadableCacheDownloadsAndCaches) {
    // No cache at all, a cache that reads but is a list instead of an object, and a text put under
    // the key without the app's own writer.
    const std::function<void(ServiceWorld&)> caches[] = {
        [](ServiceWorld&) {},
        [](ServiceWorld& world) { world.cache("[1]"); },
        [](ServiceWorld& world) { world.store.writeString(storeKeys::serverConfigs, "garbage"); },
    };
    for (const auto& prepare : caches) {
        ServiceWorld world;
        prepare(world);
        world.service.loadServerSettings();
        ASSERT_EQ(world.server().waiting.size(), 1u);
        EXPECT_EQ(world.nextRequest(), Urls::downloadConfig);
        EXPECT_TRUE(world.server().waiting.front().withToken);
        // Has a raw line break inside a text, which a strict JSON parser would reject. It must be
        // readable as settings and also be kept and cached with that break unchanged.
        const std::string text = "{\"version\":7,\"note\":\"two\nlines\"}";
        world.answer(text);
        EXPECT_EQ(world.settings.text(), text) << "kept as received, for the boards";
        EXPECT_EQ((*world.settings.json())["note"], "two\nlines");
        EXPECT_EQ(world.cached(), text);
    }
}

TEST(MainServiceSettings, AFailedDownloadKeepsTheLastGoodSettingsAndCache) {
    // A request that failed, an empty answer, and a page that is not JSON.
    for (const std::optional<QByteArray>& reply :
         {std::optional<QByteArray>(), std::optional<QByteArray>(""),
          std::optional<QByteArray>("<html>busy</html>")}) {
        ServiceWorld world;
        world.cache(settingsText(3));
        world.service.loadServerSettings();
        // Taken as the raw stored text, so even rewriting the cache with other bytes would be
        // noticed.
        const std::string cacheBefore = world.store.readString(storeKeys::serverConfigs);
        world.service.downloadServerSettings();
        world.server().reply(reply);
        ASSERT_TRUE(world.settings.json());
        EXPECT_EQ((*world.settings.json())["version"], 3);
        EXPECT_EQ(world.settings.text(), settingsText(3));
        // The old settings must survive in memory and in the store, so the app can go on with
        // version 3 now and after a restart.
        EXPECT_EQ(world.store.readString(storeKeys::serverConfigs), cacheBefore);
    }
}

TEST(MainServiceSettings, ADownloadAnsweredAfterSignOutTouchesNothing) {
    ServiceWorld world;
    world.service.downloadServerSettings();
    // The account goes away between the request and its answer; a valid answer must then neither
    // become the settings nor create a cache.
    world.app.auth().dropAccount();
    world.answer(settingsText(9));
    EXPECT_FALSE(world.settings.json());
    EXPECT_FALSE(world.store.containsKey(storeKeys::serverConfigs));
}

TEST(MainServiceStatus, AppliesTheReplyUnknownBuildingsSkipped) {
    ServiceWorld world;
    // Message 2 was hidden earlier. The status reply sends it with hide false, and the stored list
    // must win.
    world.store.writeString(storeKeys::hiddenMessages, "[2]");
    world.service.getStatus();
    EXPECT_EQ(world.server().pings, 1);
    ASSERT_EQ(world.nextRequest(), Urls::getStatus);
    EXPECT_TRUE(world.server().waiting.front().withToken);
    // The unknown building 99 comes before 20, so the test would fail if the first unknown id
    // ended the loop.
    world.answer(ServiceWorld::status(
                     {{{"id", 99}, {"version", 1}, {"status", "gone"}},
                      {{"id", 20}, {"version", 1}, {"status", "active"}, {"balance", 40}}},
                     Json::array({ServiceWorld::message(1), nullptr, ServiceWorld::message(2)}))
                     .dump());
    const User& user = *world.user;
    EXPECT_EQ(user.mqttVersion, 5);
    ASSERT_TRUE(user.dateTime);
    EXPECT_EQ(user.dateTime->toString(Qt::ISODate), "2026-12-15T10:20:30");
    EXPECT_EQ(user.findBuilding(20)->status, "active") << "a building after an unknown one";
    EXPECT_EQ(user.findBuilding(20)->balance, 40);
    ASSERT_TRUE(user.messages);
    // The null entry keeps its place as an empty pointer, so the list has 3 entries and code that
    // walks it must check each for null.
    ASSERT_EQ(user.messages->size(), 3u);
    EXPECT_FALSE((*user.messages)[0]->hide);
    EXPECT_FALSE((*user.messages)[1]);
    EXPECT_TRUE((*user.messages)[2]->hide);
    EXPECT_TRUE(world.server().waiting.empty()) << "no building is newer: no synchronisation";
}

// The account has no messages before the reply, so their presence afterwards tells whether the
// handling got as far as the messages. One bad field is enough to prevent that.
TEST(MainServiceStatus, RepliesThatChangeNothingOrPartly) {
    struct Case {
        const char* name;
        Json reply;
        bool messagesReplaced;
    };
    // Starts from a reply with a readable message, so that only the changed msg can be the reason
    // for leaving it out.
    Json notOk = ServiceWorld::status(Json::array(), Json::array({ServiceWorld::message(1)}));
    notOk["msg"] = "error";
    Json badTime = ServiceWorld::status(Json::array(), Json::array());
    badTime["dateTime"] = "soon";
    const Case cases[] = {
        {"msg not ok", notOk, false},
        {"unknown message type",
         ServiceWorld::status(Json::array(), Json::array({ServiceWorld::message(1, "promo")})),
         false},
        {"unreadable date", badTime, false},
        {"a building entry without status",
         ServiceWorld::status({{{"id", 10}, {"version", 1}}}, Json::array()), false},
        {"messages read", ServiceWorld::status(Json::array(), Json::array()), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceWorld world;
        world.service.getStatus();
        world.answer(c.reply.dump());
        EXPECT_EQ(world.user->messages.has_value(), c.messagesReplaced);
    }
}

TEST(MainServiceStatus, ANewerBuildingSynchronisesOnceAndOpensTheDashboard) {
    ServiceWorld world;
    world.service.getStatus();
    // Both buildings are newer than the account's copies, yet one synchronisation must be asked
    // for and not two, as it brings the whole account.
    world.answer(ServiceWorld::status({{{"id", 10}, {"version", 4}, {"status", "active"}},
                                       {{"id", 20}, {"version", 2}, {"status", "active"}}})
                     .dump());
    ASSERT_EQ(world.server().waiting.size(), 1u);
    EXPECT_EQ(world.nextRequest(), Urls::synchronization);
    world.answer(Json{{"user", test::userFixture()}}.dump());
    // Moves no time but lets the clock run what is already due, so the change of route has
    // happened before it is checked.
    world.app.clock.advance(0);
    EXPECT_EQ(world.app.app.routes().current(), "/dashboard");
}

TEST(MainServiceStatus, NothingIsAskedForAGuestOrWithoutInternetOrAppliedAfterSignOut) {
    ServiceWorld guest(true);
    guest.service.getStatus();
    guest.service.getCrmInfo();
    // A guest is stopped before the connection is even tested, so there is no ping either.
    EXPECT_EQ(guest.server().pings, 0);
    EXPECT_TRUE(guest.server().waiting.empty());

    ServiceWorld offline;
    // Here the account could ask, but the gateway reports no connection, and no request may be
    // queued.
    offline.server().connected = false;
    offline.service.getStatus();
    EXPECT_TRUE(offline.server().waiting.empty());

    ServiceWorld late;
    late.service.getStatus();
    // Keeps the account object after it is dropped, so the test can see that the late answer left
    // it alone.
    const auto account = late.user;
    const std::int64_t versionBefore = account->mqttVersion;
    late.app.auth().dropAccount();
    late.answer(ServiceWorld::status(Json::array(), Json::array()).dump());
    EXPECT_FALSE(account->messages);
    EXPECT_EQ(account->mqttVersion, versionBefore);
}

TEST(MainServiceStatus, HiddenIdsReadOnlyFromAListOfIntegers) {
    // The list is taken whole or not at all: [3, "4"] gives an empty list and not just 3, because
    // one entry is a text.
    for (const auto& [stored, expected] :
         std::vector<std::pair<const char*, std::vector<std::int64_t>>>{
             {"[3, 4]", {3, 4}}, {"\"3\"", {}}, {"[3, \"4\"]", {}}, {"oops", {}}}) {
        ServiceWorld world;
        world.store.writeString(storeKeys::hiddenMessages, stored);
        world.service.readHiddenMessages();
        EXPECT_EQ(world.service.hiddenMessages, expected) << stored;
    }
    ServiceWorld world;
    world.service.hiddenMessages = {8, 9};
    // Writes the ids in their present order as a JSON list, the same form that readHiddenMessages
    // accepts.
    world.service.writeHiddenMessages();
    EXPECT_EQ(world.store.readString(storeKeys::hiddenMessages), "[8,9]");
}

TEST(MainServiceFirstRun, AskTheSupportDeskAfterAnUpdateOrWithoutAReadableCache) {
    // Taken from the app's own constants, so the cases for the same version stay right when the
    // version is raised.
    const std::string running = AppStatics().appVersion.text;
    const std::string crmCache = R"([{"id":1,"table_field_id":2,"name":"open","value":"v"}])";
    struct Case {
        const char* name;
        std::optional<std::string> version;
        std::optional<std::string> cache;
        // True for a missing or older stored version even with a good cache, and for the running
        // version when the cache is broken or absent.
        bool asks;
        // An update leaves a readable cache in place while asking again; a broken one is removed.
        // With no cache to begin with there is still none.
        bool cacheKept;
    };
    const Case cases[] = {
        {"first run", std::nullopt, crmCache, true, true},
        {"older stored version", "11.1.5", crmCache, true, true},
        {"older by a shorter version", "11", crmCache, true, true},
        {"same version, readable cache", running, crmCache, false, true},
        {"same version, broken cache", running, R"([{"id":1}])", true, false},
        {"same version, no cache", running, std::nullopt, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceWorld world;
        if (c.version) world.store.writeString(storeKeys::appVersion, *c.version);
        if (c.cache) world.store.writeString(storeKeys::crmInfo, *c.cache);
        world.service.checkIfAppUpdated();
        EXPECT_EQ(!world.server().waiting.empty(), c.asks);
        if (c.asks) {
            EXPECT_EQ(world.nextRequest(), Urls::initDataCrm);
        }
        // Holds in all cases: the running version is stored at once, without waiting for the
        // answer, so the next start no longer counts as an update.
        EXPECT_EQ(world.store.readString(storeKeys::appVersion), running);
        EXPECT_EQ(world.store.containsKey(storeKeys::crmInfo), c.cacheKept);
        // Nothing was asked, so the list can only have come from the cache.
        if (!c.asks) {
            ASSERT_EQ(world.service.crmInfoList.size(), 1u);
            EXPECT_EQ(world.service.crmInfoList[0].name, "open");
        }
    }
}

TEST(MainServiceFirstRun, TicketMarksOnlyForAnsweredTicketsOfKnownBuildings) {
    ServiceWorld world;
    world.service.getCrmInfo();
    // Of the four entries one sets a mark: a count of 0 does not, "x" is no number, building 99 is
    // unknown, and 1 for building 20 does. The bad entries do not keep the last one from being
    // read.
    world.answer(R"({"ticketBagdeCount": [{"c": 0, "hv_building_id": 10},
        {"c": "x", "hv_building_id": 10}, {"c": 2, "hv_building_id": 99},
        {"c": 1, "hv_building_id": 20}]})");
    EXPECT_FALSE(world.user->findBuilding(10)->ticketBadge);
    EXPECT_TRUE(world.user->findBuilding(20)->ticketBadge);

    world.user->findBuilding(20)->ticketBadge = true;
    world.service.getCrmInfo();
    // A count of 0 leaves an existing mark as it is, so clearing it is up to other code.
    world.answer(R"({"ticketBagdeCount": [{"c": 0, "hv_building_id": 20}]})");
    EXPECT_TRUE(world.user->findBuilding(20)->ticketBadge) << "never cleared here";
}

TEST(MainServiceFirstRun, TheSupportDesksValuesAreTakenAndKeptForTheNextStart) {
    const std::string values =
        R"([{"id":1,"table_field_id":1,"name":"Open","value":"Open"},)"
        R"({"id":11,"table_field_id":2,"name":"Technical","value":"Technical"}])";
    // The values are taken only if the whole list reads: one entry without a name leaves both the
    // list and the cache empty.
    const struct {
        const char* name;
        std::string reply;
        std::vector<std::string> names;
        bool kept;
    } cases[] = {
        {"a list",
         R"({"ticketBagdeCount":[],"crmInfo":)" + values + "}",
         {"Open", "Technical"},
         true},
        {"none", R"({"ticketBagdeCount":[]})", {}, false},
        {"not a list", R"({"ticketBagdeCount":[],"crmInfo":{}})", {}, false},
        {"a value without its name", R"({"ticketBagdeCount":[],"crmInfo":[{"id":1}]})", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceWorld world;
        world.service.getCrmInfo();
        world.answer(c.reply);
        std::vector<std::string> names;
        for (const CrmInfo& value : world.service.crmInfoList)
            names.push_back(value.name);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(world.store.containsKey(storeKeys::crmInfo), c.kept);
        // Without a cache there is nothing for a next start to read.
        if (!c.kept) continue;
        // The next start reads the values from the cache, without asking.
        ServiceWorld next;
        // The stored version must equal the running one; otherwise the start would count as an
        // update and ask the server in spite of the cache.
        next.store.writeString(storeKeys::appVersion, next.app.app.statics().appVersion.text);
        next.store.writeString(storeKeys::crmInfo, world.store.readString(storeKeys::crmInfo));
        next.service.checkIfAppUpdated();
        EXPECT_TRUE(next.server().waiting.empty());
        // Looks the value up by its id, 11, which shows that the ids survive the way through the
        // store as well as the names.
        EXPECT_EQ(crmValueName(next.service.crmInfoList, 11), "Technical");
    }
}

namespace {

// Keeps the order of the building's list, since the tests check that the administrator comes
// first.
std::vector<std::int64_t> userIds(const Building& building) {
    std::vector<std::int64_t> ids;
    for (const auto& user : building.users)
        ids.push_back(user->id);
    return ids;
}

} // namespace

TEST(UsersService, ReloadPutsTheAdministratorFirstAndSkipsUnreadableEntries) {
    struct Case {
        const char* name;
        const char* reply;
        std::vector<std::int64_t> ids;
    };
    // Entries are judged one by one: an id that is a text or a list, or an entry that is a bare
    // number, is left out, while an entry with an id and no name is kept. In the last case this
    // leaves 2 and 4 and no administrator.
    const Case cases[] = {
        {"admin first",
         R"({"admin": {"id": 1, "name": "A"},
            "users": [{"id": 2, "name": "B"}, {"id": 3, "name": "C"}]})",
         {1, 2, 3}},
        {"no admin", R"({"users": [{"id": 2, "name": "B"}]})", {2}},
        {"unreadable admin and entry",
         R"({"admin": {"id": "one"},
            "users": [{"id": 2}, {"id": []}, 5, {"id": 4}]})",
         {2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceWorld world;
        std::optional<std::string> result;
        world.app.app.usersService().refreshUsers(10, [&](auto r) { result = r; });
        ASSERT_EQ(world.nextRequest(), Urls::getUsers);
        // The building's id travels as text in the query.
        EXPECT_EQ(world.server().waiting.front().query, (ServerGateway::Query{{"id", "10"}}));
        world.answer(c.reply);
        EXPECT_EQ(result, "ok");
        EXPECT_EQ(userIds(*world.user->findBuilding(10)), c.ids);
        EXPECT_TRUE(world.store.containsKey(storeKeys::user)) << "the session is kept";
    }
}

TEST(UsersService, AFailedReloadChangesNothing) {
    // A list of users is required: an object in its place, an administrator without any list, and
    // text that is not JSON all fail the reload.
    for (const char* reply : {R"({"users": {"id": 2}})", R"({"admin": {"id": 1}})", "oops"}) {
        SCOPED_TRACE(reply);
        ServiceWorld world;
        const auto before = userIds(*world.user->findBuilding(10));
        // Starts with a text that the service never gives, so an empty result afterwards proves
        // that the callback ran and reported the failure.
        std::optional<std::string> result = "unset";
        world.app.app.usersService().refreshUsers(10, [&](auto r) { result = r; });
        world.answer(reply);
        EXPECT_EQ(result, std::nullopt);
        EXPECT_EQ(userIds(*world.user->findBuilding(10)), before);
    }
    ServiceWorld world;
    std::optional<std::string> result = "unset";
    // The answer itself is good, but the account has no building 99 to put the users in, so the
    // result is a failure.
    world.app.app.usersService().refreshUsers(99, [&](auto r) { result = r; });
    world.answer(R"({"users": [{"id": 2}]})");
    EXPECT_EQ(result, std::nullopt) << "a building the account lacks";
}

TEST(UsersService, RemovalIsOkOnlyForMsgOk) {
    // A refusal and a request without an answer are both heard as an empty result; the caller
    // cannot tell them apart.
    for (const auto& [reply, expected] :
         std::vector<std::pair<std::optional<QByteArray>, std::optional<std::string>>>{
             {QByteArray(R"({"msg": "ok"})"), "ok"},
             {QByteArray(R"({"msg": "error"})"), std::nullopt},
             {std::nullopt, std::nullopt}}) {
        ServiceWorld world;
        std::optional<std::string> result = "unset";
        world.app.app.usersService().removeUser(10, 8, [&](auto r) { result = r; });
        ASSERT_EQ(world.nextRequest(), Urls::removeUser);
        EXPECT_EQ(world.server().waiting.front().query,
                  (ServerGateway::Query{{"building_id", "10"}, {"user_id", "8"}}));
        world.server().reply(reply);
        EXPECT_EQ(result, expected);
    }
}

TEST(SharedItemBoards, AreAskedOfTheServerWithTheBuildingIdInThePath) {
    ServiceWorld world;
    const auto building = world.user->findBuilding(10);
    auto shared = std::make_shared<SharedItem>();
    shared->id = 71;
    // Ties the shared item to the building's first item by id; the board found for the share must
    // end up at that item.
    shared->itemId = building->items().front()->id;
    building->sharedItems = {shared};
    int done = 0;
    fillSharedItemBoards(*building, world.server(), [&] { ++done; });
    ASSERT_EQ(world.nextRequest(), Urls::getSharedItemDevices);
    EXPECT_EQ(world.server().waiting.front().urlParam, "10");
    EXPECT_TRUE(world.server().waiting.front().withToken);
    // The reply is followed in two steps: share 71 names device 5, and the entry with id 5 in its
    // devices gives the uid U5 for the item's board.
    world.answer(R"({"sharedItems": [{"id": 71, "building_device_id": 5,
        "devices": [{"id": 5, "uid": "U5", "pk": "P5"}]}]})");
    // The caller is told once, when the answer has been handled, so the boards can be read from
    // then on.
    EXPECT_EQ(done, 1);
    ASSERT_TRUE(building->items().front()->sharedDevice);
    EXPECT_EQ(building->items().front()->sharedDevice->uid, "U5");
}
