// A switched light's schedules on the simulated board: kept, answered and run at their times,
// and the sun and prayer times they follow, checked against published values.
#include "SimulatedItems.h"
#include "SimulatedSchedules.h"
#include "SunTimes.h"
#include "core/support/JsonCodec.h"
#include "testkit/ManualClock.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <vector>

using namespace halvoro;
using namespace halvoro::boardsim;

namespace {

constexpr const char* kSaved = R"({"id": 9, "com": 27, "name": "1700000", "isOn": true,
    "first": {"sen": 0, "type": 4, "sign": 0, "minutes": 1, "key": 0, "st": 1},
    "next": {"sen": 0, "type": 0, "sign": 0, "minutes": 1380, "key": 1, "st": 0},
    "days": 127, "hasNext": true})";

std::int64_t epochMs(const QDate& date, int minuteOfDay, int utcOffsetMinutes) {
    return QDateTime(date, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch() +
           std::int64_t(minuteOfDay - utcOffsetMinutes) * 60'000;
}

struct SimulatedSchedulesBoard {
    explicit SimulatedSchedulesBoard(std::int64_t startMs = 1'700'000'000'000) : clock(startMs) {
        simulated.load(parseJson(R"([{"id": 9, "kind": "swLight", "st": 0}])"));
    }
    Json tell(const std::string& telegram) {
        const Json* answer = simulated.apply(parseJson(telegram));
        return answer ? *answer : Json();
    }

    halvoro::test::ManualClock clock;
    std::vector<Json> reported;
    SimulatedItems simulated{clock, [this](const Json& state) { reported.push_back(state); }};
};

TEST(SimulatedSchedules, KeepsSavesAndDeletesAndAnswersTheListOrTheWholeSchedule) {
    SimulatedSchedulesBoard board;
    Json saved = parseJson(kSaved);
    Json whole = saved;
    whole.erase("id");
    whole.erase("com");
    whole["list"] = {"1700000"};

    EXPECT_EQ(board.tell(kSaved), (Json{{"id", 9}, {"schedule", whole}}));
    EXPECT_EQ((*board.simulated.state(9))["hasSchedule"], true);
    EXPECT_EQ(board.tell(R"({"id": 9, "com": 29})"),
              parseJson(R"({"id": 9, "schedule": {"list": ["1700000"]}})"));
    saved["name"] = "2";
    board.tell(saved.dump());
    saved["isOn"] = false;
    const Json disabled = board.tell(saved.dump());
    EXPECT_EQ(disabled["schedule"]["isOn"], false) << "saved in place of the one of its name";
    EXPECT_EQ(disabled["schedule"]["list"], Json::array({"1700000", "2"}));
    whole["list"] = {"1700000", "2"};
    EXPECT_EQ(board.tell(R"({"id": 9, "name": "1700000", "com": 26})"),
              (Json{{"id", 9}, {"schedule", whole}}));
    EXPECT_EQ(board.tell(R"({"id": 9, "name": "1700000", "com": 28})"),
              parseJson(R"({"id": 9, "schedule": {"list": ["2"]}})"));
    EXPECT_EQ(board.tell(R"({"id": 9, "name": "1700000", "com": 26})"),
              parseJson(R"({"id": 9, "schedule": {"list": ["2"]}})"))
        << "a schedule it does not keep: the list alone";
    EXPECT_EQ(board.tell(R"({"id": 9, "com": 2, "st": 1})"), *board.simulated.state(9))
        << "a switch is the plain state";
    EXPECT_EQ((*board.simulated.state(9))["st"], 1);
    EXPECT_FALSE(board.simulated.state(9)->contains("schedule"));
}

// Published values: Meeus, "Astronomical Algorithms" (2nd ed.), examples 25.a and 28.b, the sun
// on 1992 October 13.0 TD (JD 2448908.5): apparent declination -7.78507°, equation of time
// +13m42.7s by the low-accuracy formula.
TEST(SunTimes, SolarPositionMatchesMeeusWorkedExamples) {
    const SolarPosition sun = solarPosition(2448908.5);
    EXPECT_NEAR(sun.declination, -7.78507, 0.0005);
    EXPECT_NEAR(sun.equationOfTime, 13 + 42.7 / 60, 0.01);
}

// Published sunrise and sunset times (minutes after local midnight, to the minute):
// - the U.S. Naval Observatory's "Almanac for Computers" (1990) worked example: Wayne, NJ,
//   25 June 1990, sunrise 5:26 EDT;
// - the June 2024 solstice as the almanacs and NOAA's solar calculator give it: London sunrise
//   04:43, sunset 21:21 (BST); New York sunrise 05:25, sunset 20:31 (EDT).
TEST(SunTimes, SunriseAndSunsetMatchPublishedTimes) {
    const struct {
        const char* where;
        Place place;
        QDate date;
        SunEvent event;
        int minutes;
    } cases[] = {
        {"Wayne NJ", {40.9, -74.3, -240}, QDate(1990, 6, 25), SunEvent::Sunrise, 5 * 60 + 26},
        {"London", {51.5074, -0.1278, 60}, QDate(2024, 6, 21), SunEvent::Sunrise, 4 * 60 + 43},
        {"London", {51.5074, -0.1278, 60}, QDate(2024, 6, 21), SunEvent::Sunset, 21 * 60 + 21},
        {"New York", {40.7128, -74.0060, -240}, QDate(2024, 6, 21), SunEvent::Sunrise, 5 * 60 + 25},
        {"New York", {40.7128, -74.0060, -240}, QDate(2024, 6, 21), SunEvent::Sunset, 20 * 60 + 31},
    };
    for (const auto& c : cases) {
        const auto minutes = eventMinutes(c.event, c.date, c.place);
        ASSERT_TRUE(minutes) << c.where;
        // A published minute is the moment truncated or rounded: within it, or next to it.
        EXPECT_NEAR(*minutes, c.minutes + 0.5, 1.0) << c.where << " " << int(c.event);
    }
}

TEST(SunTimes, NoTimeWhereTheSunNeverGetsThere) {
    const Place tromso{69.6496, 18.9560, 120};
    const Place london{51.5074, -0.1278, 60};
    // At midsummer the sun stays above Tromsø's horizon; at midwinter below it.
    EXPECT_FALSE(eventMinutes(SunEvent::Sunset, QDate(2024, 6, 21), tromso));
    EXPECT_FALSE(eventMinutes(SunEvent::Sunrise, QDate(2024, 12, 21), tromso));
    // In June London's sun sinks at most 90 - 51.5 - 23.4 = 15.1° below the horizon: no dawn
    // prayer at 17.7°, but an evening prayer at 4.5° after sunset.
    EXPECT_FALSE(eventMinutes(SunEvent::DawnPrayer, QDate(2024, 6, 21), london));
    const auto evening = eventMinutes(SunEvent::EveningPrayer, QDate(2024, 6, 21), london);
    ASSERT_TRUE(evening);
    EXPECT_GT(*evening, *eventMinutes(SunEvent::Sunset, QDate(2024, 6, 21), london));
    EXPECT_TRUE(eventMinutes(SunEvent::NoonPrayer, QDate(2024, 6, 21), tromso));
}

TEST(SunTimes, PrayerTimesFollowTheSunInTheirOrder) {
    const QDate date(2024, 3, 20);
    std::vector<double> times;
    for (const SunEvent event : {SunEvent::DawnPrayer, SunEvent::Sunrise, SunEvent::NoonPrayer,
                                 SunEvent::Sunset, SunEvent::EveningPrayer})
        times.push_back(*eventMinutes(event, date, kTehran));
    EXPECT_TRUE(std::ranges::is_sorted(times));
    // At the equinox the day is nearly halved by the noon: sunrise and sunset lie as far from it.
    EXPECT_NEAR(times[2] - times[1], times[3] - times[2], 2.0);
}

TEST(SimulatedSchedules, RunsItsStepsAtTheirTimesOnItsDaysOnly) {
    const Place london{51.5074, -0.1278, 60};
    const QDate friday(2024, 6, 21);
    halvoro::test::ManualClock clock(epochMs(friday, 12 * 60, london.utcOffsetMinutes));
    Json state = parseJson(R"({"id": 9, "st": 0})");
    std::vector<std::pair<std::int64_t, Json>> reports;
    SimulatedSchedules light(
        state, clock, [&] { reports.emplace_back(clock.nowMs(), state); }, london);
    // At sunset (21:21 published), off again 30 minutes after it; Fridays only (bit 5).
    light.apply(parseJson(R"({"id": 9, "com": 27, "name": "a", "isOn": true, "days": 32,
        "hasNext": true,
        "first": {"sen": 0, "type": 4, "sign": 0, "minutes": 5, "key": 0, "st": 1},
        "next": {"sen": 0, "type": 4, "sign": 2, "minutes": 30, "key": 0, "st": 0}})"));
    // Disabled: never runs.
    light.apply(parseJson(R"({"id": 9, "com": 27, "name": "b", "isOn": false, "days": 127,
        "hasNext": false,
        "first": {"sen": 0, "type": 0, "sign": 0, "minutes": 780, "key": 0, "st": 1},
        "next": {"sen": 0, "type": 0, "sign": 0, "minutes": 0, "key": 0, "st": 0}})"));

    clock.advance(2 * 24 * 3600 * 1000LL);
    ASSERT_EQ(reports.size(), 2u) << "the next day is a Saturday";
    const auto localMinute = [&](std::int64_t ms) {
        return int((ms - epochMs(friday, 0, london.utcOffsetMinutes)) / 60'000);
    };
    EXPECT_EQ(reports[0].second["st"], 1);
    EXPECT_NEAR(localMinute(reports[0].first), 21 * 60 + 21, 1);
    EXPECT_EQ(reports[1].second["st"], 0);
    EXPECT_EQ(localMinute(reports[1].first), localMinute(reports[0].first) + 30);
}

TEST(SimulatedSchedules, StartsWithTheSchedulesOfTheItemsFileWhichAreNoState) {
    SimulatedSchedulesBoard board;
    board.simulated.load(parseJson(R"([{"id": 9, "kind": "swLight", "st": 1,
        "schedules": [{"name": "n", "isOn": true, "days": 1, "hasNext": false,
        "first": {"sen": 0, "type": 0, "sign": 0, "minutes": 60, "key": 0, "st": 0},
        "next": {"sen": 0, "type": 0, "sign": 0, "minutes": 0, "key": 0, "st": 0}}, 5]}])"));
    EXPECT_EQ(*board.simulated.state(9), parseJson(R"({"id": 9, "st": 1, "hasSchedule": true})"));
    EXPECT_EQ(board.tell(R"({"id": 9, "com": 29})")["schedule"]["list"], Json::array({"n"}));
}

} // namespace
