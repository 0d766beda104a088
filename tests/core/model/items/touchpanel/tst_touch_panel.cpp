/*
 * Pins how a touch panel's configuration is read and how the panel item behaves once the user's
 * items are initialised. The first tests turn JSON into a TouchPanelConfig, from the server's form
 * and from the stricter stored form. The rest build items inside a RecordWorld, whose clock the
 * tests advance by hand and whose session records databases, datagrams, publications and packets
 * for the tests to read back. Order matters: initItems comes before any look-up, and an Android
 * panel takes its number and writes its database only after the clock has moved on a second.
 */
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/items/touchpanel/TouchPanel.h"
#include "core/model/items/touchpanel/TouchPanelConfig.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "testkit/RecordWorld.h"

#include <gtest/gtest.h>

using namespace halvoro;
using test::RecordWorld;
using Access = TouchPanelScenarioAccess;

// The server's form is read leniently: a flag of 1 is on while 2 is off, and a missing touchPanel
// object or an unknown scene such as "Everything" gives Disable. Regions are the exception, since
// an entry without an id throws instead of being skipped.
TEST(TouchPanelConfig, ReadsTheServersFormFromThePanelOptions) {
    struct Case {
        const char* options;
        Access scenario;
        bool security, settings, sms;
        std::vector<std::int64_t> regions;
    };
    const Case cases[] = {
        {R"({"touchPanel": {"scene": "ReadOnly", "security": 1, "settings": 0},
             "regions": [{"id": 4}, {"id": 9}]})",
         Access::ReadOnly,
         true,
         false,
         false,
         {4, 9}},
        {R"({"regions": []})", Access::Disable, false, false, false, {}},
        {R"({"touchPanel": {"scene": "Everything", "sms": 1, "security": 2}})",
         Access::Disable,
         false,
         false,
         true,
         {}},
        {R"({"touchPanel": {"scene": "Enable"}})", Access::Enable, false, false, false, {}},
    };
    for (const Case& c : cases) {
        const auto config = TouchPanelConfig::fromServer(parseJson(c.options));
        EXPECT_EQ(config.scenario, c.scenario) << c.options;
        EXPECT_EQ(config.security, c.security) << c.options;
        EXPECT_EQ(config.settings, c.settings) << c.options;
        EXPECT_EQ(config.sms, c.sms) << c.options;
        EXPECT_EQ(config.regions, c.regions) << c.options;
    }
    EXPECT_THROW(TouchPanelConfig::fromServer(parseJson(R"({"regions": [{"x": 1}]})")),
                 json::JsonReadError);
}

// The stored form has to be complete: without any one of the three flags or the region list it
// throws, as it does for a region given as text. An unknown scenario is still forgiven and becomes
// Disable.
TEST(TouchPanelConfig, StoredFormNeedsEveryFlagAndKeepsItsOrder) {
    const Json stored = parseJson(
        R"({"scenario": "ReadOnly", "security": true, "settings": false, "sms": true,
            "regions": [3, 5]})");
    // The round trip must give back the same JSON, so a key added to toJson has to be added to
    // this sample too.
    EXPECT_EQ(TouchPanelConfig::fromJson(stored).toJson(), stored);
    Json unknownAccess = stored;
    unknownAccess["scenario"] = "Sometimes";
    EXPECT_EQ(TouchPanelConfig::fromJson(unknownAccess).scenario, Access::Disable);
    for (const char* key : {"security", "settings", "sms", "regions"}) {
        // Each pass starts from a fresh copy, so exactly one key is missing and the throw can be
        // put down to it.
        Json missing = stored;
        missing.erase(key);
        EXPECT_THROW(TouchPanelConfig::fromJson(missing), json::JsonReadError) << key;
    }
    Json badRegion = stored;
    badRegion["regions"] = parseJson(R"([1, "2"])");
    EXPECT_THROW(TouchPanelConfig::fromJson(badRegion), json::JsonReadError);
}

// Unreadable or missing options cost the panel its configuration but not its kind: board 101 still
// makes a Combo. An unknown board leaves the panel an Android one without configuration, although
// its options are readable. The item itself is there in every case.
TEST(TouchPanel, InitialisationTakesTheKindFromTheBoardsProduct) {
    const Json options = parseJson(R"({"touchPanel": {"scene": "Enable", "settings": 1},
        "regions": [{"id": 11}]})");
    struct Case {
        const char* name;
        std::int64_t boardId;
        const char* panelOptions;
        TouchPanelType kind;
        bool configured;
    };
    const Case cases[] = {
        {"combo product", 101, "options", TouchPanelType::Combo, true},
        {"other product", 100, "options", TouchPanelType::Android, true},
        {"no options", 100, "none", TouchPanelType::Android, false},
        {"unreadable options", 101, "bad", TouchPanelType::Combo, false},
        {"unknown board", 555, "options", TouchPanelType::Android, false},
    };
    for (const Case& c : cases) {
        Json record = {{"id", 60}, {"item_type_id", 37}, {"device_id", c.boardId}};
        const std::string which = c.panelOptions;
        // A regions value of 4 is valid JSON but no list, which is what makes these options
        // unreadable; Json() gives the record null options.
        record["options"] = which == "options" ? options
                            : which == "bad"   ? parseJson(R"({"regions": 4})")
                                               : Json();
        RecordWorld world(Json::array({record}));
        world.user().initItems();
        const auto panel = std::dynamic_pointer_cast<TouchPanel>(world.building().findItem(60));
        ASSERT_NE(panel, nullptr) << c.name;
        EXPECT_EQ(panel->kind, c.kind) << c.name;
        EXPECT_EQ(panel->config.has_value(), c.configured) << c.name;
        // The server's settings of 1 has become the boolean true. The other cases hold no config
        // to look into.
        if (c.configured) {
            EXPECT_EQ(panel->config->toJson()["settings"], true) << c.name;
        }
    }
}

namespace {

constexpr std::int64_t kAndroidId = 60;
constexpr std::int64_t kSecondAndroidId = 61;
constexpr std::int64_t kComboId = 62;
constexpr char kPanelAddress[] = "127.0.0.9";

// Every panel gets the same options, so apart from id and name only the board tells them apart:
// 101 makes a Combo, 100 an Android panel.
Json wallPanelRecord(std::int64_t id, std::int64_t boardId) {
    return {{"id", id},
            {"item_type_id", 37},
            {"building_id", 10},
            {"region_id", 11},
            {"device_id", boardId},
            {"name", "Panel " + std::to_string(id)},
            {"options", parseJson(R"({"touchPanel": {"scene": "ReadOnly", "settings": 1},
                                      "regions": [{"id": 11}]})")}};
}

// Two Android panels on the main board and a Combo panel on its own board, started.
class TouchPanelItems : public ::testing::Test {
protected:
    // The callback edits the account's JSON: version 4 comes back in the answers to beats, and the
    // second building lets the database test tell a panel's own building from the rest. The
    // signals are connected after initItems, so changes made while the items are set up are not
    // counted.
    TouchPanelItems()
        : world(
              Json::array({wallPanelRecord(kAndroidId, 100), wallPanelRecord(kSecondAndroidId, 100),
                           wallPanelRecord(kComboId, 101)}),
              [](Json& account) {
                  // The account holds a code made by panelCodeFor, while sendToken is expected to
                  // publish the plain text that went into it.
                  account["token"] = test::panelCodeFor("the-access-token", "09120000001");
                  account["crmToken"] = "crm-secret";
                  account["password"] = "pass-secret";
                  account["buildings"][0]["version"] = 4;
                  account["buildings"].push_back(
                      {{"id", 20}, {"name", "Office"}, {"devices", Json::array()}});
              }) {
        world.user().initItems();
        QObject::connect(&*panel(kAndroidId), &Item::changed, [this] { ++redraws; });
        QObject::connect(&*panel(kComboId), &Item::changed, [this] { ++comboRedraws; });
    }

    // Gives null when the id is unknown or belongs to another type of item. Tests that bind
    // *panel(id) to a reference let this shared pointer go at once and rely on the building to
    // keep the item alive.
    std::shared_ptr<TouchPanel> panel(std::int64_t id) {
        return std::dynamic_pointer_cast<TouchPanel>(world.building().findItem(id));
    }
    test::RecordedPanels& panels() { return world.session.panels; }
    void beat(TouchPanel& target) { target.heardBeat(kPanelAddress); }

    RecordWorld world;
    // Counts the changes of the first Android panel only; those of the second are not counted.
    int redraws = 0;
    int comboRedraws = 0;
};

// Numbers are handed out when the delayed start comes, and the Combo panel is passed over. The
// file name carries the board's identifier and not the number, so both Android panels on the main
// board name the same file.
TEST_F(TouchPanelItems, AndroidPanelsStartASecondLaterWithConsecutiveNumbers) {
    EXPECT_FALSE(panel(kAndroidId)->port.has_value());
    EXPECT_TRUE(panels().databases.empty());
    world.session.clock.advance(1000);
    EXPECT_EQ(panel(kAndroidId)->port, 1);
    EXPECT_EQ(panel(kSecondAndroidId)->port, 2);
    EXPECT_FALSE(panel(kComboId)->port.has_value()) << "a Combo panel takes no number";
    EXPECT_EQ(panel(kAndroidId)->dbFile, "tpDB-HV-MAIN-1");
    EXPECT_EQ(panels().databases.count("HV-CMB01-1"), 0u);

    // The account synchronised again: its new panels go on counting.
    world.session.signIn(world.user().toJson());
    // The count outlives the user it began with: 1 and 2 are taken, so the rebuilt items get 3 and
    // 4.
    world.session.auth.user->initItems();
    world.session.clock.advance(1000);
    const auto& again = world.session.auth.user->buildings.at(0);
    EXPECT_EQ(std::dynamic_pointer_cast<TouchPanel>(again->findItem(kAndroidId))->port, 3);
    EXPECT_EQ(std::dynamic_pointer_cast<TouchPanel>(again->findItem(kSecondAndroidId))->port, 4);
}

// A tick comes every 5000 ms. Five ticks after a beat the panel is still online, and the sixth
// takes it offline. A redraw comes only when the online state flips, so idle ticks and a repeated
// beat add none.
TEST_F(TouchPanelItems, AnAndroidPanelIsOnlineFromItsBeatUntilTheSixthTickWithout) {
    TouchPanel& android = *panel(kAndroidId);
    world.session.clock.advance(1000);
    // The steps build on one another: each begins in the state the last one left, and redraws is
    // the running total, not the step's own share.
    struct BeatStep {
        const char* what;
        bool beat;
        int ticks;
        bool online;
        int redraws;
    };
    const BeatStep steps[] = {
        {"no beat yet", false, 1, false, 0},
        {"a beat counts at once", true, 0, true, 1},
        {"five ticks without a beat", false, 5, true, 1},
        {"the sixth", false, 1, false, 2},
        {"the count rests at 30", false, 40, false, 2},
        {"a beat again", true, 0, true, 3},
        {"a beat a tick keeps it online", true, 1, true, 3},
    };
    for (const BeatStep& step : steps) {
        // The beat goes before the ticks, so in a step with both, the ticks count from that beat.
        if (step.beat) beat(android);
        world.session.clock.advance(step.ticks * 5000);
        EXPECT_EQ(android.online, step.online) << step.what;
        EXPECT_EQ(redraws, step.redraws) << step.what;
    }
    // One tick after the last beat gives 1, so a beat starts the count afresh whatever the 40 idle
    // ticks had left in it.
    EXPECT_EQ(android.beatCounter, 1);
}

TEST_F(TouchPanelItems, ABeatIsAnsweredAtItsAddress) {
    world.session.clock.advance(1000);
    // A board's message naming a beat and an address is none: nothing goes where it says.
    panel(kAndroidId)->onUpdateItem(parseJson(R"({"fromTP": true, "ip": "203.0.113.7"})"));
    EXPECT_TRUE(panels().datagrams.empty());
    EXPECT_FALSE(panel(kAndroidId)->online);
    beat(*panel(kAndroidId));
    ASSERT_EQ(panels().datagrams.size(), 1u);
    EXPECT_EQ(panels().datagrams[0].address, kPanelAddress);
    // Comparing the whole text pins the key order and rules out extra keys. Version is the 4 the
    // fixture gave the building, and port is the number taken after the first second.
    EXPECT_EQ(panels().datagrams[0].message.dump(),
              R"({"uid":"HV-MAIN-1","fromMaster":true,"forceUpdate":false,"version":4,"port":1})");
    // Before it took its number the answer has none; before any beat it goes to everyone.
    panel(kComboId)->sendTPFind();
    EXPECT_EQ(panels().datagrams[1].address, "255.255.255.255");
    EXPECT_EQ(panels().datagrams[1].message.dump(),
              R"({"uid":"HV-CMB01-1","fromMaster":true,"forceUpdate":false,"version":4})");
}

// A list is replaced only by a report that has its key: empty favorites clear the list, missing
// ones leave it alone. Scene ids may come as numbers or text and are kept as text, so 3 becomes
// "3". The last report has neither key and does not redraw.
TEST_F(TouchPanelItems, ComboReportsKeepTheListsAndMarkThePanelJustSynced) {
    TouchPanel& combo = *panel(kComboId);
    struct Case {
        const char* report;
        std::vector<std::pair<std::string, std::string>> scenes;
        std::vector<std::int64_t> favorites;
        int redraws;
    };
    const Case cases[] = {
        {R"({"scenes": [{"id": 3, "name": "Night"}]})", {{"3", "Night"}}, {}, 1},
        {R"({"favorites": [1004, 1010]})", {{"3", "Night"}}, {1004, 1010}, 2},
        {R"({"scenes": [{"id": "7", "name": "Away"}], "favorites": []})", {{"7", "Away"}}, {}, 3},
        {R"({"scenes": [{"id": "7", "name": "Away"}]})", {{"7", "Away"}}, {}, 4},
        {R"({"com": 2, "st": 1})", {{"7", "Away"}}, {}, 4},
    };
    for (const Case& c : cases) {
        combo.onUpdateItem(parseJson(c.report));
        EXPECT_EQ(combo.scenes, c.scenes) << c.report;
        EXPECT_EQ(combo.favorites, c.favorites) << c.report;
        EXPECT_EQ(comboRedraws, c.redraws) << c.report << ": a report redraws, even unchanged";
        EXPECT_TRUE(combo.dataReceived && combo.justSynced) << c.report;
    }
    // The clock stood still during the loop, so the mark ends 5000 ms after the reports. However
    // many of them came, its end brings a single redraw, from 4 to 5.
    world.session.clock.advance(4999);
    EXPECT_TRUE(combo.justSynced);
    world.session.clock.advance(1);
    EXPECT_FALSE(combo.justSynced);
    EXPECT_TRUE(combo.dataReceived);
    EXPECT_EQ(comboRedraws, 5);
}

// Nothing of a bad report is kept: in [1, "2"] the valid 1 does not reach favorites either. The
// exception goes on to the caller.
TEST_F(TouchPanelItems, AMistypedReportEndsWithoutRedrawOrMark) {
    TouchPanel& combo = *panel(kComboId);
    const char* reports[] = {
        R"({"scenes": [{"id": true, "name": "x"}]})",
        R"({"scenes": {"id": 1}})",
        R"({"favorites": [1, "2"]})",
    };
    for (const char* report : reports)
        EXPECT_THROW(combo.onUpdateItem(parseJson(report)), json::JsonReadError) << report;
    EXPECT_FALSE(combo.dataReceived);
    EXPECT_TRUE(combo.scenes.empty() && combo.favorites.empty());
    EXPECT_EQ(comboRedraws, 0);
}

// Both Android panels write under the main board's identifier. Their configurations are equal, so
// comparing with the first panel's holds whichever of them wrote last.
TEST_F(TouchPanelItems, TheDatabaseHoldsThePanelsBuildingAndConfigurationWithoutCredentials) {
    world.session.clock.advance(1000);
    const Json& database = panels().databases.at("HV-MAIN-1");
    // The keys stay in the written copy and only their values are blanked. The result of
    // generateTPDatabase still carries crmToken, so the blanking has to happen before anything is
    // written.
    for (const char* key : {"token", "crmToken", "password"})
        EXPECT_EQ(database[key], "") << key;
    ASSERT_EQ(database["buildings"].size(), 1u);
    EXPECT_EQ(database["buildings"][0]["id"], 10);
    EXPECT_EQ(database["tpConfig"], panel(kAndroidId)->config->toJson());
    EXPECT_EQ(database["tpConfig"]["scenario"], "ReadOnly");
    // The record itself keeps its credentials.
    EXPECT_EQ(panel(kAndroidId)->generateTPDatabase()["crmToken"], "crm-secret");

    // A write that fails keeps the file last written.
    panels().refuseWrites = true;
    // dbFile was set by the write at the start; the refused one returns false and leaves that name
    // in place.
    EXPECT_FALSE(panel(kSecondAndroidId)->prepareConfiguration());
    EXPECT_EQ(panel(kSecondAndroidId)->dbFile, "tpDB-HV-MAIN-1");
}

// Android messages are published on topics that begin with the board's identifier, while a Combo
// panel's lists travel as a packet with the item's id. The clock is not advanced, so the delayed
// start adds nothing to the exact counts checked here.
TEST_F(TouchPanelItems, MessagesToThePanel) {
    TouchPanel& android = *panel(kAndroidId);
    TouchPanel& combo = *panel(kComboId);
    android.sendToken();
    android.sendSyncCommand();
    ASSERT_EQ(panels().publications.size(), 2u);
    EXPECT_EQ(panels().publications[0].topic, "HV-MAIN-1/TouchPanel");
    EXPECT_EQ(panels().publications[0].payload, Json({{"token", "the-access-token"}}));
    EXPECT_EQ(panels().publications[1].topic, "HV-MAIN-1/TouchPanelSync");
    EXPECT_EQ(panels().publications[1].payload, Json({{"sync", true}}));

    combo.scenes = {{"3", "Night"}};
    combo.favorites = {1004, 1010};
    combo.sendComboConfig();
    const auto packets = world.session.sent.packets();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].dump(),
              R"({"id":62,"com":1,"scenes":[{"id":"3","name":"Night"}],"favorites":[1004,1010]})");
}

} // namespace
