/*
 * Keeps the state common to the heating and cooling units and exchanges it with the board. A
 * command fills the values its caller left out from the current fields and leaves those fields as
 * they are; they follow later, when a report reaches onUpdateItem. That method compares the fields
 * before and after the report to decide whether to redraw.
 */
#include "core/model/items/fancoil/FanCoilCommonInterface.h"

#include "core/model/items/common/LogTags.h"
#include "core/protocol/telegram/AIR_CONDITIONER_UPDATE_OUTPUT.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <tuple>

namespace halvoro {
namespace {
// A board that has no set point yet reports 0 for either end: the widest range stands for it.
constexpr std::int64_t kLowestSetPoint = 16;
constexpr std::int64_t kHighestSetPoint = 32;
} // namespace

FanCoilCommonInterface::FanCoilCommonInterface(ItemRecord item) : Item(std::move(item)) {}

// The last argument depends on `st` being given, not on its value: toggle() on a unit at `st` 0
// passes 1 and true, while a change of `speed` alone passes the current `st` and false.
void FanCoilCommonInterface::sendUpdateCommand(const FanCoilChange& change) const {
    sendTelegram(AIR_CONDITIONER_UPDATE_OUTPUT(
                     id, change.st.value_or(st), change.mode.value_or(mode),
                     change.speed.value_or(speed), change.minTemp.value_or(minTemp),
                     change.maxTemp.value_or(maxTemp), change.autoSpeed.value_or(autoSpeed),
                     change.valveMode.value_or(valveMode), change.st.has_value())
                     .toJson());
}

void FanCoilCommonInterface::onUpdateItem(const Json& json, const Command*) {
    // The tuple holds copies, so `before` keeps the old values while the fields are overwritten. A
    // field left out of it would still be stored, but a report changing only that field would not
    // redraw.
    const auto shown = [this] {
        return std::tuple(st, mode, speed, maxSpeed, autoSpeed, valveMode, env, minTemp, maxTemp);
    };
    const auto before = shown();
    const bool logged = onUpdateLog(json);
    st = json::integer(json, "st", st);
    mode = json::integer(json, "mode", mode);
    speed = json::integer(json, "speed", speed);
    maxSpeed = json::integer(json, "maxSpeed", maxSpeed);
    autoSpeed = json::integer(json, "auto", autoSpeed);
    json::boolean(json, "isValid"); // read only to reject a mistyped value
    if (const Json* valve = json::find(json, "valveMode"); valve && valve->is_number_integer())
        valveMode = valve->get<std::int64_t>();
    // A whole number is a reading too: a board may write 22.0 as 22.
    env = json::number(json, "env", env);
    // A missing or null end keeps its present value, and each end is taken by itself: from 23 to
    // 27, a report with only `maxTemp` 0 gives 23 to 32.
    if (const Json* low = json::find(json, "minTemp"); low && !low->is_null()) {
        const std::int64_t value = json::integer(json, "minTemp");
        minTemp = value == 0 ? kLowestSetPoint : value;
    }
    if (const Json* high = json::find(json, "maxTemp"); high && !high->is_null()) {
        const std::int64_t value = json::integer(json, "maxTemp");
        maxTemp = value == 0 ? kHighestSetPoint : value;
    }
    // Only a change redraws: the board's other messages reach the unit too.
    if (logged || shown() != before) updateViews();
}

std::span<const std::string_view> FanCoilCommonInterface::messageKeys() const {
    static constexpr std::string_view keys[] = {"com",  "st",        "mode", "speed",   "maxSpeed",
                                                "auto", "valveMode", "env",  "minTemp", "maxTemp"};
    return keys;
}

std::vector<LogTag> FanCoilCommonInterface::logTags() const {
    return {onOffLogTag(colors::green)};
}

void FanCoilCommonInterface::writeOptions(JsonWriter& out) {
    writeServerOptionsOrEmpty(out);
}

} // namespace halvoro
