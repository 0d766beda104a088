/*
 * Stores named schedules, answers telegrams about them and switches "st" when their steps fall
 * due. Telegrams go through apply(), which changes schedules_ and builds answer_. Separately, a
 * one-minute timer calls runDue(), which passes each local minute since lastMinute_ to
 * runMinute(); that asks stepMinute() when each step of the day's enabled schedules runs. Both
 * paths share schedules_, in which names are unique because keep() replaces a schedule of the same
 * name.
 */
#include "SimulatedSchedules.h"

#include "core/support/JsonCodec.h"

#include <algorithm>
#include <cmath>

namespace halvoro::boardsim {
namespace {
constexpr int kGetSchedule = 26;
constexpr int kSaveSchedule = 27;
constexpr int kDeleteSchedule = 28;
constexpr int kGetAllSchedules = 29;
constexpr std::int64_t kMinuteMs = 60'000;
constexpr int kDayMinutes = 1440;
// Catching up after a stall: one day at most.
constexpr std::int64_t kLongestCatchUp = kDayMinutes;

constexpr int kBefore = 1;
constexpr int kAfter = 2;

bool isText(const Json& value) {
    return value.is_string();
}

} // namespace

// lastMinute_ starts at the current local minute, so steps due in the minute of the start are not
// run; the first one looked at is the next.
SimulatedSchedules::SimulatedSchedules(Json& state, Clock& clock, Report report, Place place)
    : state_(state), clock_(clock), report_(std::move(report)), place_(place), tick_(clock),
      lastMinute_((clock.nowMs() + place.utcOffsetMinutes * kMinuteMs) / kMinuteMs) {
    if (const auto given = state_.find("schedules"); given != state_.end() && given->is_array())
        for (const Json& schedule : *given)
            if (schedule.is_object() && isText(schedule.value("name", Json()))) keep(schedule);
    // It sets the light up; it is no state the light reports.
    state_.erase("schedules");
    // A board that runs schedules says so, unless the items file says otherwise.
    if (!state_.contains("hasSchedule")) state_["hasSchedule"] = true;
    tick_.start(kMinuteMs, [this] { runDue(); });
}

Json SimulatedSchedules::kept() const {
    return Json{{"schedules", schedules_}};
}

Json SimulatedSchedules::names() const {
    Json list = Json::array();
    for (const Json& schedule : schedules_)
        list.push_back(schedule["name"]);
    return list;
}

std::vector<Json>::iterator SimulatedSchedules::named(const Json& telegram) {
    const Json name = telegram.value("name", Json());
    return std::ranges::find_if(schedules_,
                                [&name](const Json& kept) { return kept["name"] == name; });
}

// Expects a schedule with a text name. "id" and "com" belong to the telegram, not to the schedule,
// so they are dropped. A schedule of a known name is replaced where it stands, which keeps the
// order of the list.
void SimulatedSchedules::keep(Json schedule) {
    schedule.erase("id");
    schedule.erase("com");
    if (const auto old = named(schedule); old != schedules_.end())
        *old = std::move(schedule);
    else
        schedules_.push_back(std::move(schedule));
}

bool SimulatedSchedules::apply(const Json& telegram) {
    const Json id = telegram.value("id", Json());
    Json reply{{"list", Json()}};
    switch (integerIn(telegram, "com", -1)) {
    case kGetSchedule:
        if (const auto found = named(telegram); found != schedules_.end()) reply = *found;
        break;
    case kSaveSchedule:
        if (!isText(telegram.value("name", Json()))) return true;
        keep(telegram);
        // keep() has just stored this name, so named() finds it and the iterator can be
        // dereferenced.
        reply = *named(telegram);
        state_["hasSchedule"] = true;
        break;
    case kDeleteSchedule:
        if (const auto found = named(telegram); found != schedules_.end()) schedules_.erase(found);
        break;
    case kGetAllSchedules:
        break;
    default:
        return false;
    }
    // The names are gathered after the switch so that they show the save or delete just made. An
    // unknown name in a get leaves a reply with the list alone.
    reply["list"] = names();
    answer_ = Json{{"id", id}, {"schedule", std::move(reply)}};
    return true;
}

std::optional<int> SimulatedSchedules::stepMinute(const Json& step, const QDate& date) const {
    const std::int64_t type = integerIn(step, "type", 0);
    // Farther than a day from its time a step never comes.
    const std::int64_t minutes =
        std::clamp<std::int64_t>(integerIn(step, "minutes", 0), -2 * kDayMinutes, 2 * kDayMinutes);
    if (type == 0) return int(minutes);
    if (type < int(SunEvent::DawnPrayer) || type > int(SunEvent::EveningPrayer))
        return std::nullopt;
    const auto event = eventMinutes(SunEvent(type), date, place_);
    if (!event) return std::nullopt;
    const std::int64_t sign = integerIn(step, "sign", 0);
    // For a sun event at minute 1091.6, "sign" 1 with 30 minutes gives 1092 - 30 = 1062, and
    // "sign" 2 gives 1122. Another sign ignores the minutes. A result outside 0 to 1439 matches no
    // minute in runMinute().
    const std::int64_t offset = sign == kBefore ? -minutes : sign == kAfter ? minutes : 0;
    return int(std::lround(*event) + offset);
}

void SimulatedSchedules::runDue() {
    const std::int64_t now = (clock_.nowMs() + place_.utcOffsetMinutes * kMinuteMs) / kMinuteMs;
    bool switched = false;
    // With lastMinute_ at 100 and now at 103, minutes 101, 102 and 103 run. If the clock was set
    // back, the loop is empty and lastMinute_ stays, so no minute runs twice.
    for (std::int64_t minute = std::max(lastMinute_ + 1, now - kLongestCatchUp + 1); minute <= now;
         ++minute)
        switched = runMinute(minute) || switched;
    lastMinute_ = std::max(lastMinute_, now);
    if (switched && report_) report_();
}

bool SimulatedSchedules::runMinute(std::int64_t minute) {
    // Minute 1500 is day 1, Friday 2 January 1970, at minute 60, or 01:00. Qt numbers Sunday 7,
    // which the remainder turns into bit 0; Friday is bit 5.
    const QDate date = QDate(1970, 1, 1).addDays(minute / kDayMinutes);
    const int minuteOfDay = int(minute % kDayMinutes);
    // The board's days: bit 0 Sunday ... bit 6 Saturday.
    const int dayBit = 1 << (date.dayOfWeek() % 7);
    bool switched = false;
    for (const Json& schedule : schedules_) {
        if (schedule.value("isOn", Json()) != true) continue;
        if ((integerIn(schedule, "days", 0) & dayBit) == 0) continue;
        std::vector<Json> steps{schedule.value("first", Json())};
        if (schedule.value("hasNext", Json()) == true)
            steps.push_back(schedule.value("next", Json()));
        for (const Json& step : steps) {
            // An empty result differs from each number, so a step whose sun event does not occur
            // is passed over.
            if (stepMinute(step, date) != minuteOfDay) continue;
            // Steps due in the same minute are applied in list order, so the last one decides the
            // state.
            state_["st"] = integerIn(step, "st", 0) == 1 ? 1 : 0;
            switched = true;
        }
    }
    return switched;
}

} // namespace halvoro::boardsim
