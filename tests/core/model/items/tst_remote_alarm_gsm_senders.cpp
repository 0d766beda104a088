/*
 * Checks the telegrams of the alarm panel and the GSM module, and the rules that decide whether
 * the panel sends at all. The panel sends its settings together with a status, so it needs a
 * reported status first, and arming also needs a reported active zone. Sending does not change the
 * panel's own status. A flag marks the time between asking for the remote list and the board's
 * answer, which comes in through onUpdateItem().
 */
#include "core/model/items/gsm/Gsm.h"
#include "core/model/items/security/Security.h"
#include "testkit/ItemSenderCases.h"
#include "testkit/RecordWorld.h"
#include "testkit/Redraws.h"

#include <gtest/gtest.h>

using namespace halvoro;
using test::RecordWorld;

namespace {

// All four values travel when the remote is stored; the removal telegram leaves the name out.
const SecurityRemote gate{.name = "درب", .code = 123456, .enableKey = 1, .disableKey = 2};

// A panel the board has reported: disarmed, one active zone and one faulty inactive one.
std::shared_ptr<Security> reportedPanel(RecordWorld& world) {
    auto panel = world.item<Security>(ItemTypes::security);
    // Needed before set() can send: a panel without a reported status stays silent.
    panel->status = 0;
    panel->settings.enableDelay = 30;
    panel->settings.alarmOff = 180;
    panel->settings.guardTime = 5;
    panel->settings.alarm = true;
    panel->settings.delayCounter = 2;
    panel->settings.voice = "v1";
    panel->zones = {SecurityZone{{51, 1}, false}, SecurityZone{{52, 0}, true}};
    return panel;
}

} // namespace

TEST(RemoteAlarmGsmSenders, EachSenderSendsItsTelegrams) {
    RecordWorld world;
    const auto panel = reportedPanel(world);
    const auto gsm = world.item<Gsm>(ItemTypes::gsmModule);
    constexpr auto security = ItemTypes::security;
    constexpr auto module = ItemTypes::gsmModule;
    // The tail of both settings telegrams, closing brace included; settingsWith() puts the opening
    // part and the status in front.
    constexpr const char* panelSettings =
        R"("enableDelay": 30, "alarmOff": 180, "guardTime": 5, "alarm": true, "delayCounter": 2,
           "voice": "v1", "zones": [{"id": 51, "status": 1}, {"id": 52, "status": 0}]})";
    const auto settingsWith = [&](const char* status) {
        return std::string(R"({"com": 4, "status": )") + status + ", " + panelSettings;
    };
    // Named strings keep alive the text that the cases below take through c_str().
    const std::string armed = settingsWith("1");
    const std::string disarmed = settingsWith("0");
    // The cases share the panel: after arming, set() still sends status 0, because the status 1
    // that was sent is not taken over.
    test::expectSent(
        world.session.sent,
        {
            {"a learned remote is stored, then learning ends",
             [&] { panel->setRemote(gate); },
             security,
             {R"({"com": 13, "code": 123456, "name": "درب", "enableKey": 1, "disableKey": 2})",
              R"({"learn": 0, "com": 21, "sensor": 0})"}},
            {"a remote removed",
             [&] { panel->removeRemote(gate); },
             security,
             {R"({"com": 15, "code": 123456, "enableKey": 1, "disableKey": 2})"}},
            {"the remote list asked for",
             [&] { panel->getRemotes(); },
             security,
             {R"({"com": 14})"}},
            {"learning opened",
             [&] { panel->enableLearn(1); },
             security,
             {R"({"learn": 1, "com": 21, "sensor": 0})"}},
            {"armed with an active zone: the settings as reported, no fault marks",
             [&] { panel->setActivation(1); },
             security,
             {armed.c_str()}},
            {"the settings with the current status",
             [&] { panel->set(); },
             security,
             {disarmed.c_str()}},
            {"the module's state asked for", [&] { gsm->getGsmInfo(); }, module, {R"({"com": 4})"}},
            {"an operator's quick code",
             [&] { gsm->sendUssd("*140#", true); },
             module,
             {R"({"com": 5, "ussd": "*140#", "cancel": 1})"}},
            {"a typed code",
             [&] { gsm->sendUssd("*555*4#", false); },
             module,
             {R"({"com": 5, "ussd": "*555*4#", "cancel": 0})"}},
            {"SIM internet off",
             [&] { gsm->sendConfig(false); },
             module,
             {R"({"enableInternet": false, "com": 2})"}},
        });
    EXPECT_EQ(panel->status, 0) << "the status waits for the board";
}

TEST(RemoteAlarmGsmSenders, ArmingNeedsAReportedActiveZoneDisarmingDoesNot) {
    RecordWorld world;
    const auto panel = reportedPanel(world);
    // Gives the panel an active zone from its options, so the case without reported zones can show
    // that this one is not counted.
    panel->fillOptions();
    ASSERT_EQ(panel->optionZones.at(0).status, 1);
    const struct {
        const char* name;
        std::vector<SecurityZone> zones;
        std::int64_t value;
        // Also the return value expected from setActivation().
        bool sent;
    } cases[] = {
        {"only inactive zones", {SecurityZone{{51, 0}, false}}, 1, false},
        {"no zone reported: the options' active zone does not count", {}, 1, false},
        {"any status but 0 arms", {SecurityZone{{51, 0}, false}}, 2, false},
        {"disarming without an active zone", {}, 0, true},
    };
    for (const auto& c : cases) {
        world.session.sent.clear();
        panel->zones = c.zones;
        EXPECT_EQ(panel->setActivation(c.value), c.sent) << c.name;
        EXPECT_EQ(world.session.sent.all.size(), c.sent ? 1u : 0u) << c.name;
    }
}

TEST(RemoteAlarmGsmSenders, SettingsWaitForTheBoardsStatus) {
    RecordWorld world;
    // Comes without the status that reportedPanel() would set.
    const auto panel = world.item<Security>(ItemTypes::security);
    panel->set();
    EXPECT_TRUE(world.session.sent.all.empty()) << "any status sent would arm or disarm the panel";
}

TEST(RemoteAlarmGsmSenders, TheRemoteListLoadsFromARequestUntilTheBoardsList) {
    RecordWorld world;
    const auto panel = world.item<Security>(ItemTypes::security);
    test::Redraws redraws(*panel);

    panel->setRemote(gate);
    EXPECT_FALSE(panel->remotesLoading) << "storing a remote asks for nothing";
    // Asking sets the flag. An update that holds remotes clears it, while the status update below
    // leaves it set.
    panel->getRemotes();
    EXPECT_TRUE(panel->remotesLoading);
    panel->onUpdateItem(parseJson(R"({"status": 1})"));
    EXPECT_TRUE(panel->remotesLoading) << "an update without the list";

    // Taken here so that redraws caused by the earlier calls do not count.
    const int redrawsBefore = redraws;
    panel->onUpdateItem(parseJson(R"({"remotes": [
        {"index": 1, "code": 9, "name": "Gate", "enableKey": 3, "disableKey": 4},
        {"index": 2, "code": 7, "enableKey": 5, "disableKey": 6}]})"));
    EXPECT_FALSE(panel->remotesLoading);
    ASSERT_EQ(panel->remotes.size(), 2u);
    EXPECT_EQ(panel->remotes[0].name, "Gate");
    EXPECT_EQ(panel->remotes[1].name, "ریموت 2") << "unnamed: called by its index";
    EXPECT_EQ(panel->remotes[1].disableKey, 6);
    EXPECT_EQ(redraws, redrawsBefore + 1) << "the list redraws once";

    // A removal sets the flag as a request does, and the entry stays in the local list, which
    // still has two at the end.
    panel->removeRemote(panel->remotes[0]);
    EXPECT_TRUE(panel->remotesLoading);
    // The code is text, so reading the entry throws. The flag has to be cleared even then, or the
    // panel would go on waiting for an answer that has already come.
    EXPECT_THROW(panel->onUpdateItem(parseJson(R"({"remotes": [{"code": "x"}]})")), std::exception);
    EXPECT_FALSE(panel->remotesLoading) << "an unreadable answer is still the answer";
    EXPECT_EQ(panel->remotes.size(), 2u) << "and keeps the list";
}
