/*
 * Drives a security panel from the board's side with JSON reports and from the user's side with
 * operations, and watches what leaves it. PanelWorld gathers the notices, the redraws and the
 * packets sent, so a test can compare complete lists and catch an extra one. An operation sends
 * the settings and leaves the panel's status alone until a report changes it. The order matters: a
 * report must have given the status before a change is accepted, and zones come from the report
 * or, failing that, from the options.
 */
#include "core/model/board/KnxDevice.h"
#include "core/model/items/security/Security.h"
#include "core/support/JsonCodec.h"
#include "core/support/Snackbar.h"
#include "testkit/RecordWorld.h"

#include <gtest/gtest.h>

using namespace halvoro;
using test::RecordWorld;

namespace {

// The presence sensor is item 1008, so its channel is 1008 - 1000 + 1 = 9. The reports below name
// it 1008 under "zones" and 9 under "faults".
const std::int64_t kSensor = test::itemIdOf(ItemTypes::pirSensor);
// The channel of the fixture's presence sensor.
const std::int64_t kSensorChannel = kSensor - 1000 + 1;

// A panel of the fixture account whose notices, as the user reads them, and telegrams are kept.
class PanelWorld {
public:
    PanelWorld() : panel(world.item<Security>(ItemTypes::security)) {
        // The notice is built when the signal arrives, from the panel itself, because its title is
        // the building's name; a refusal needs no panel and uses a static function.
        QObject::connect(panel.get(), &Security::armedChanged, &context,
                         [this](bool armed) { note(panel->armedNotice(armed)); });
        QObject::connect(panel.get(), &Security::armingRefused, &context,
                         [this](ArmingRefusal why) { note(Security::refusalNotice(why)); });
        QObject::connect(panel.get(), &Item::changed, &context, [this] { ++redraws; });
    }
    void update(const char* text) { panel->onUpdateItem(parseJson(text)); }
    void note(const AlarmNotice& notice) {
        notices.push_back(Snackbar::text(notice.title, notice.message));
    }
    // The packets sent, each as text with its keys sorted.
    std::vector<std::string> sent() const {
        std::vector<std::string> out;
        for (const Json& packet : world.session.sent.packets())
            out.push_back(sortedKeys(packet));
        return out;
    }
    static std::string sortedKeys(const Json& json) {
        // nlohmann::json keeps object keys sorted, so two packets with equal content give equal
        // text whatever order their keys were written in.
        return nlohmann::json::parse(json.dump()).dump();
    }

    // Must stay above `panel`: members are initialised in the order of declaration, and the
    // constructor takes the panel out of the world.
    RecordWorld world;
    std::shared_ptr<Security> panel;
    std::vector<std::string> notices;
    int redraws = 0;
    // Declared last and therefore destroyed first, which ends the connections while the lists and
    // counters their lambdas write to still exist.
    const QObject context;
};

// Builds the settings telegram a change is expected to send: the values of the reported settings,
// the panel's id, and then `keys` laid over them. Status and zones are not in the base, so each
// caller has to give them.
Json settingsTelegram(const char* keys) {
    Json telegram = parseJson(R"({"com": 4, "enableDelay": 15, "alarmOff": 120, "guardTime": 7,
        "alarm": true, "delayCounter": 3, "voice": "bell.wav"})");
    telegram["id"] = test::itemIdOf(ItemTypes::security);
    // Replaces a key that is already there, so an "alarmOff" of 60 takes the place of 120 while
    // "enableDelay" stays 15.
    telegram.update(parseJson(keys));
    return telegram;
}

} // namespace

// Every operation sends the whole settings as the board last reported them, whatever it changes.
TEST(SecurityBoard, EveryChangeSendsTheWholeReportedSettings) {
    // Must outlive the cases and stay unmodified, since they hold pointers into its text.
    const std::string reported = R"({"status": 0, "enableDelay": 15, "alarmOff": 120,
        "guardTime": 7, "alarm": true, "delayCounter": 3, "voice": "bell.wav",
        "zones": [{"id": 1008, "status": 1}, {"id": 1001, "status": 0}]})";
    struct Case {
        const char* name;
        const char* report;
        std::function<void(Security&)> act;
        const char* sent; // the keys that differ from the report; null for nothing sent
        const char* notice;
    };
    const Case cases[] = {
        {"arm", reported.c_str(), [](Security& p) { p.setActivation(1); },
         R"({"status": 1, "zones": [{"id": 1008, "status": 1}, {"id": 1001, "status": 0}]})", ""},
        {"disarm", reported.c_str(), [](Security& p) { p.setActivation(0); },
         R"({"status": 0, "zones": [{"id": 1008, "status": 1}, {"id": 1001, "status": 0}]})", ""},
        {"a zone on", reported.c_str(), [](Security& p) { p.setSecurityRegionState(1001, 1); },
         R"({"status": 0, "zones": [{"id": 1008, "status": 1}, {"id": 1001, "status": 1}]})", ""},
        {"the siren's time", reported.c_str(),
         [](Security& p) {
             // Changes the panel's own settings and then sends them as they stand, without passing
             // a changed copy.
             p.settings.alarmOff = 60;
             p.set();
         },
         R"({"status": 0, "alarmOff": 60,
             "zones": [{"id": 1008, "status": 1}, {"id": 1001, "status": 0}]})",
         ""},
        {"arm without an active zone", R"({"status": 0, "zones": [{"id": 1008, "status": 0}]})",
         [](Security& p) { p.setActivation(1); }, nullptr,
         "هشدار: ابتدا یکی از ناحیه های امنیتی را فعال کنید"},
        {"arm before the board reported zones", R"({"status": 0})",
         [](Security& p) { p.setActivation(1); }, nullptr,
         "هشدار: ابتدا یکی از ناحیه های امنیتی را فعال کنید"},
    };
    for (const Case& c : cases) {
        PanelWorld w;
        w.update(c.report);
        // Drops what was sent up to here, so that the packets compared below come from the
        // operation alone.
        w.world.session.sent.clear();
        c.act(*w.panel);
        if (c.sent) {
            EXPECT_EQ(w.sent(),
                      std::vector<std::string>{PanelWorld::sortedKeys(settingsTelegram(c.sent))})
                << c.name;
        } else {
            EXPECT_TRUE(w.sent().empty()) << c.name;
        }
        // An empty text in the case stands for an empty list, so an unexpected notice fails the
        // comparison as well as a wrong one.
        EXPECT_EQ(w.notices,
                  (*c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{}))
            << c.name;
        EXPECT_EQ(w.panel->status, 0) << c.name << ": the board's report changes the status";
    }
}

// Before the board reports the status, any status sent would arm or disarm the panel: a change
// is refused, so that its screen can say so, and changes nothing.
TEST(SecurityBoard, ChangesBeforeTheFirstReportAreRefusedAndChangeNothing) {
    const struct {
        const char* name;
        std::function<bool(Security&)> change;
    } cases[] = {
        {"the settings as they are", [](Security& p) { return p.set(); }},
        {"the siren's time",
         [](Security& p) {
             // Works on a copy, so the panel's own settings can still be checked for the old value
             // after the refusal.
             SECURITY_SET::Settings changed = p.settings;
             changed.alarmOff = 60;
             return p.changeSettings(changed);
         }},
        {"a zone", [](Security& p) { return p.setSecurityRegionState(kSensor, 0); }},
    };
    for (const auto& c : cases) {
        PanelWorld w;
        // This report carries no status. The panel has then heard from the board and still has to
        // refuse, so having received some report is not enough.
        w.update(R"({"voice": "bell.wav"})");
        w.panel->fillOptions();
        EXPECT_FALSE(c.change(*w.panel)) << c.name;
        EXPECT_TRUE(w.sent().empty()) << c.name;
        // The siren's time was not reported either, so it is still 0; a 60 here would mean that a
        // refused change was kept.
        EXPECT_EQ(w.panel->settings.alarmOff, 0) << c.name;
        // fillOptions has read a zone from the options, but a refused change must not copy it into
        // the zones.
        EXPECT_TRUE(w.panel->zones.empty()) << c.name;
    }
}

TEST(SecurityBoard, ZonesNeverReportedAreTakenFromTheOptions) {
    PanelWorld w;
    // Gives the status, without which the change would be refused, but no zones, so the zone sent
    // can come only from the options.
    w.update(R"({"status": 0})");
    w.panel->fillOptions();
    w.panel->setSecurityRegionState(kSensor, 0);
    ASSERT_EQ(w.world.session.sent.packets().size(), 1u);
    EXPECT_EQ(w.world.session.sent.packets()[0]["zones"],
              parseJson(R"([{"id": 1008, "status": 0}])"));
}

// What one report does: the notices it shows, what it marks, and whether it redraws.
TEST(SecurityBoard, ReportsNoticeMarkAndStopAtAMistypedValue) {
    // Becomes the title of the arming notices; Snackbar::text puts it before the message, as in
    // "Tower: ...".
    const std::string building = "Tower";
    struct Case {
        const char* name;
        const char* before;
        const char* report;
        std::vector<std::string> notices;
        const char* faultyZones; // ids of the zones marked, in order
        int redraws;
    };
    // A notice of arming needs a known status that differs: 0 to 1 gives one, while a first report
    // or 1 to 1 only redraws. Zones are taken before faults, so a report bringing both marks its
    // new zones. Each "faults" list sets the marks afresh, and an empty one clears them.
    const Case cases[] = {
        {"armed",
         R"({"status": 0})",
         R"({"status": 1})",
         {building + ": سیستم امنیتی فعال شد"},
         "",
         1},
        {"disarmed",
         R"({"status": 1})",
         R"({"status": 0})",
         {building + ": سیستم امنیتی غیر فعال شد"},
         "",
         1},
        {"first report", "{}", R"({"status": 1})", {}, "", 1},
        {"armed again", R"({"status": 1})", R"({"status": 1})", {}, "", 1},
        {"a faulty sensor",
         R"({"status": 0, "zones": [{"id": 1008, "status": 1}, {"id": 1001, "status": 1}]})",
         R"({"faults": [9]})",
         {},
         "1008",
         1},
        {"refused to arm",
         R"({"status": 0, "zones": [{"id": 1008, "status": 1}]})",
         R"({"com": 17, "faults": [9]})",
         {"خطا در فعال سازی امنیتی: به دلیل فعال بودن ناحیه های امنیتی امکان فعال سازی امنیتی "
          "وجود ندارد"},
         "1008",
         1},
        {"com 17 without faults", R"({"status": 0})", R"({"com": 17})", {}, "", 0},
        {"zones replaced, then marked",
         R"({"zones": [{"id": 1001, "status": 1}]})",
         R"({"zones": [{"id": 1008, "status": 1}, {"id": 1001, "status": 1}], "faults": [9]})",
         {},
         "1008",
         1},
        {"a mended sensor",
         R"({"zones": [{"id": 1008, "status": 1}], "faults": [9]})",
         R"({"faults": []})",
         {},
         "",
         1},
        {"a wrong zone ends the zones only",
         "{}",
         R"({"zones": [{"id": 1008, "status": 1}, {"id": "x"}, {"id": 1001}], "faults": [9]})",
         {},
         "1008",
         1},
        {"a mistyped value",
         R"({"status": 0})",
         R"({"enableDelay": 30, "alarmOff": "x"})",
         {},
         "",
         0},
    };
    for (const Case& c : cases) {
        PanelWorld w;
        w.world.building().name = building;
        w.update(c.before);
        // Forgets what the preparing report caused, such as a notice or a redraw, so only the
        // tested report counts.
        w.notices.clear();
        w.redraws = 0;
        // The mistyped case throws. It is caught here so that the missing redraw can still be
        // checked; the next test checks the exception itself.
        try {
            w.update(c.report);
        } catch (const std::exception&) {
        }
        EXPECT_EQ(w.notices, c.notices) << c.name;
        // The ids are joined without a separator, which stays readable because no case expects
        // more than one marked zone.
        std::string faulty;
        for (const SecurityZone& zone : w.panel->zones)
            if (zone.fault) faulty += std::to_string(zone.id);
        EXPECT_EQ(faulty, c.faultyZones) << c.name;
        EXPECT_EQ(w.redraws, c.redraws) << c.name;
    }
}

TEST(SecurityBoard, AMistypedValueKeepsWhatCameBeforeIt) {
    PanelWorld w;
    // The text under "alarmOff" ends the reading: the delay of 30 before it is kept, and
    // "guardTime" after it is not reached and stays 0.
    EXPECT_THROW(w.update(R"({"status": 0, "enableDelay": 30, "alarmOff": "x", "guardTime": 5})"),
                 std::exception);
    EXPECT_EQ(w.panel->settings.enableDelay, 30);
    EXPECT_EQ(w.panel->settings.guardTime, 0);
    // A mistyped voice, unlike a mistyped number, does not end the report, so the 5 for
    // "guardTime" arrives.
    w.update(R"({"voice": 5, "guardTime": 5})");
    EXPECT_EQ(w.panel->settings.voice, "") << "a voice that is not text is passed over";
    EXPECT_EQ(w.panel->settings.guardTime, 5);
}

TEST(SecurityBoard, RemotesWithoutANameAreNumbered) {
    PanelWorld w;
    // The first remote has index 2 and no name: the number in its name is that index, not its
    // place in the list.
    w.update(R"({"remotes": [{"index": 2, "code": 77, "enableKey": 1, "disableKey": 2},
        {"index": 3, "code": 78, "name": "Car", "enableKey": 3, "disableKey": 4}]})");
    ASSERT_EQ(w.panel->remotes.size(), 2u);
    EXPECT_EQ(w.panel->remotes[0].name, "ریموت 2");
    EXPECT_EQ(w.panel->remotes[1].name, "Car");
}

TEST(SecurityBoard, OnlyARecorderOnTheMainBoardPlaysTheVoice) {
    PanelWorld w;
    EXPECT_TRUE(w.panel->hasVoiceRecorder());
    // Nothing is called on the panel after the recorder moves to the other board, so the answer
    // must follow the recorder's present board.
    w.world.item<Item>(ItemTypes::voiceRecorder)->deviceId = w.world.otherBoard().id;
    EXPECT_FALSE(w.panel->hasVoiceRecorder());
}
