#include "core/model/items/swl/Swl.h"

#include "core/model/items/common/LogTags.h"
#include "core/model/time/Schedule.h"
#include "core/protocol/telegram/ITEM_DELETE_SCHEDULE.h"
#include "core/protocol/telegram/ITEM_SAVE_SCHEDULE.h"
#include "core/protocol/telegram/ITEM_SCHEDULE.h"
#include "core/protocol/telegram/ITEM_SCHEDULE_GET_ALL.h"
#include "core/support/JsonRead.h"

#include <tuple>

namespace halvoro {

Swl::Swl(const Item& item) : OnOffItem(item) {}

Json Swl::getOnOffCommand(bool switchOn) const {
    return switchOutputTelegram(switchOn);
}

void Swl::onUpdateItem(const Json& json, const Command*) {
    const auto shown = [this] { return std::tuple(st, keyId, byKey, hasSchedule); };
    const auto before = shown();
    const bool logged = onUpdateLog(json);
    if (json::find(json, "reset")) st = 0;
    st = json::integer(json, "st", st);
    json::integer(json, "keySt"); // read only to reject a mistyped value
    keyId = json::integer(json, "keyId", keyId);
    byKey = json::boolean(json, "byKey", byKey);
    hasSchedule = json::boolean(json, "hasSchedule", hasSchedule);
    if (logged || shown() != before) updateViews();
}

std::span<const std::string_view> Swl::messageKeys() const {
    static constexpr std::string_view keys[] = {"com",   "reset", "st",         "keySt",
                                                "keyId", "byKey", "hasSchedule"};
    return keys;
}

std::vector<LogTag> Swl::logTags() const {
    return {onOffLogTag(colors::blue)};
}

void Swl::writeOptions(JsonWriter& out) {
    out.beginObject().endObject();
}

void Swl::getAllSchedules() const {
    sendTelegram(ITEM_SCHEDULE_GET_ALL(id).toJson());
}

void Swl::getSchedule(const std::string& name) const {
    sendTelegram(ITEM_SCHEDULE(id, name).toJson());
}

void Swl::saveSchedule(const Schedule& schedule) const {
    sendTelegram(ITEM_SAVE_SCHEDULE(id, schedule.name, schedule.isOn, schedule.first.toJson(),
                                    schedule.next.toJson(), schedule.days, schedule.hasNext)
                     .toJson());
}

void Swl::deleteSchedule(const std::string& name) const {
    sendTelegram(ITEM_DELETE_SCHEDULE(id, name).toJson());
}

} // namespace halvoro
