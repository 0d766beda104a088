#pragma once

#include "core/model/time/ScheduleProgram.h"
#include "core/model/time/ScheduleStep.h"
#include "core/support/Json.h"

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <string>

namespace halvoro {

// The on/off timer program of a switched light, kept on the board: the weekdays it runs on and
// one or two steps.
class Schedule {
public:
    // Named: starts disabled. Unnamed: gets a generated name and starts enabled.
    explicit Schedule(std::optional<std::string> name = std::nullopt,
                      const QDateTime& now = QDateTime::currentDateTime());

    // The schedule's key among the item's schedules on the board.
    std::string name;
    // One bit per weekday: bit 0 Sunday, bit 1 Monday ... bit 6 Saturday.
    std::int64_t days = 0;
    bool isOn = false;
    // Whether the second step is used.
    bool hasNext = false;
    ScheduleProgram first;
    ScheduleProgram next;

    bool runsOn(Qt::DayOfWeek weekday) const;
    // `first` at step One, `next` at step Two.
    ScheduleProgram& program(ScheduleStep step) { return step == ScheduleStep::One ? first : next; }
    const ScheduleProgram& program(ScheduleStep step) const {
        return step == ScheduleStep::One ? first : next;
    }

    // The whole days since 1 January 00:00 of `now`'s year followed directly by the second of
    // the day in five digits, so that no two moments of a year give one name (day 1 at second 23
    // and day 12 at second 3 would both read "123" unpadded); becomes the name and enables the
    // schedule.
    std::string generateName(const QDateTime& now = QDateTime::currentDateTime());

    // Every key must be present with its type ("next" only when "hasNext" is true); throws
    // json::JsonReadError otherwise.
    static Schedule fromJson(const Json& map);

    bool operator==(const Schedule&) const = default;
};

} // namespace halvoro
