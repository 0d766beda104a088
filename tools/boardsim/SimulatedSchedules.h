#pragma once

#include "SimulatedKind.h"
#include "SunTimes.h"
#include "core/support/ClockTimer.h"

#include <vector>

namespace halvoro::boardsim {

// A switched light's board keeps the light's named schedules: it stores one (ITEM_SAVE_SCHEDULE,
// "com" 27, in place of the one of its name), deletes one (28), and answers with the list of
// names (29, and after a delete) or with one schedule in full beside that list (26, and after a
// save). It also runs them: every minute, each enabled schedule whose day it is switches the
// light as its steps say when their time comes, at a clock time or before, at or after a sun or
// prayer time of the board's place, and the new state is reported. The items file may give the
// schedules the light starts with, as "schedules": a list of records.
class SimulatedSchedules final : public SimulatedKind {
public:
    // The schedules run on `clock`, in the local time of `place`.
    SimulatedSchedules(Json& state, Clock& clock, Report report, Place place = kTehran);

    bool apply(const Json& telegram) override;
    const Json* answer() const override { return &answer_; }
    Json kept() const override;

    // The schedules kept, in the board's order.
    const std::vector<Json>& schedules() const { return schedules_; }
    // The minute after local midnight at which `step` of a schedule runs on `date`; none for a
    // sun or prayer time the sun does not reach that day.
    std::optional<int> stepMinute(const Json& step, const QDate& date) const;

private:
    Json names() const;
    std::vector<Json>::iterator named(const Json& telegram);
    void keep(Json schedule);
    void runDue();
    // Runs the steps due in local minute `minute` (counted from the epoch).
    bool runMinute(std::int64_t minute);

    Json& state_;
    Clock& clock_;
    Report report_;
    Place place_;
    std::vector<Json> schedules_;
    Json answer_;
    ClockTimer tick_;
    std::int64_t lastMinute_;
};

} // namespace halvoro::boardsim
