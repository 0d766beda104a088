/*
 * Drives a switched light and its schedules on the board. The sending methods change no field; the
 * output state and the schedules move when the board's answer arrives in `onUpdateItem`.
 * `getAllSchedules` and `getSchedule` only ask, and `readScheduleReply` takes in the "schedule"
 * part of a message.
 */
#include "core/model/items/swl/Swl.h"

#include "core/model/item/ItemKind.h"
#include "core/model/items/common/LogTags.h"
#include "core/model/items/common/SwitchedOutputReport.h"
#include "core/model/time/Schedule.h"
#include "core/protocol/telegram/ITEM_DELETE_SCHEDULE.h"
#include "core/protocol/telegram/ITEM_SAVE_SCHEDULE.h"
#include "core/protocol/telegram/ITEM_SCHEDULE.h"
#include "core/protocol/telegram/ITEM_SCHEDULE_GET_ALL.h"
#include "core/support/JsonRead.h"

#include <algorithm>
#include <tuple>

namespace halvoro {

HALVORO_ITEM_KIND(swLight, Swl);

Swl::Swl(ItemRecord item) : OnOffItem(std::move(item)) {}

Json Swl::getOnOffCommand(bool switchOn) const {
    return switchOutputTelegram(switchOn);
}

void Swl::onUpdateItem(const Json& json, const Command*) {
    // The log and the output are each handled in a statement of their own, so the `||` at the end
    // cannot skip one of them.
    const bool logged = onUpdateLog(json);
    const bool outputChanged =
        applySwitchedOutputReport(*this, json, SensorInReport::beforeSchedule);
    bool schedulesChanged = false;
    if (const Json* reply = json::optionalObject(json, "schedule")) {
        // Copied because reading a reply rebuilds both; a reply that repeats what is already held
        // compares equal and causes no redraw.
        const auto old = std::tuple(schedules, schedule);
        readScheduleReply(*reply);
        schedulesChanged = std::tuple(schedules, schedule) != old;
    }
    if (logged || schedulesChanged || outputChanged) updateViews();
}

std::span<const std::string_view> Swl::messageKeys() const {
    static constexpr std::string_view keys[] = {"com",   "reset", "st",          "keySt",   "keyId",
                                                "byKey", "sen",   "hasSchedule", "schedule"};
    return keys;
}

void Swl::readScheduleReply(const Json& reply) {
    schedules.clear();
    if (const Json* list = json::find(reply, "list"); list && list->is_array())
        for (const Json& name : *list) {
            // The names before the bad entry are kept: ["a", 5, "b"] leaves only "a".
            if (!name.is_string()) break;
            schedules.emplace_back(name.get<std::string>());
        }
    // A reply with the list alone is no whole schedule, so failing to read one is an ordinary
    // outcome. It is caught here so that the update goes on, and the schedule held before is
    // dropped.
    try {
        schedule = Schedule::fromJson(reply);
    } catch (const json::JsonReadError&) {
        schedule.reset();
    }
}

// Names are checked only against `schedules`, the list the board last sent, so that list should be
// fetched first. If the names for 10:00:00 and 10:00:01 are taken, the one for 10:00:02 is used.
Schedule Swl::newSchedule(const QDateTime& now) const {
    Schedule created(std::nullopt, now);
    const auto taken = [this](const std::string& name) {
        return std::ranges::any_of(schedules,
                                   [&name](const Schedule& kept) { return kept.name == name; });
    };
    for (QDateTime later = now; taken(created.name);) {
        later = later.addSecs(1);
        created.generateName(later);
    }
    return created;
}

std::vector<LogTag> Swl::logTags() const {
    return {onOffLogTag(colors::blue)};
}

void Swl::writeOptions(JsonWriter& out) {
    out.beginObject().endObject();
}

void Swl::getAllSchedules() const {
    sendTelegramCommand(ITEM_SCHEDULE_GET_ALL(id));
}

void Swl::getSchedule(const std::string& name) const {
    sendTelegramCommand(ITEM_SCHEDULE(id, name));
}

void Swl::saveSchedule(const Schedule& saved) const {
    sendTelegram(ITEM_SAVE_SCHEDULE(id, saved.name, saved.isOn, saved.first.toJson(),
                                    saved.next.toJson(), saved.days, saved.hasNext)
                     .toJson());
}

void Swl::deleteSchedule(const std::string& name) const {
    sendTelegram(ITEM_DELETE_SCHEDULE(id, name).toJson());
}

} // namespace halvoro
