/*
 * Mirrors a controller whose output the board switches by a measured value, and derives the tile's
 * colour from that state. A command sends the full set of values and changes no field;
 * `onUpdateItem` takes over what the board reports and then recomputes the colour. `isBoth` is
 * fixed at construction, while the two one-sided types are read from the options each time the
 * colour is set.
 */
#include "core/model/items/thcontrol/THControl.h"

#include "core/model/item/ItemKind.h"
#include "core/model/items/common/LogTags.h"
#include "core/protocol/telegram/THC_UPDATE_OUTPUT.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <tuple>

namespace halvoro {

HALVORO_ITEM_KIND(thControl, THControl);

THControl::THControl(ItemRecord item) : Item(std::move(item)) {
    const Json* humidity = option("is_humidity");
    // Only the number 1 counts; the text "1" leaves this false.
    isHumidity = humidity && *humidity == 1;
    const Json* type = option("type");
    isBoth = type && *type == "both";
}

void THControl::sendUpdateCommand(const THControlChange& change) const {
    // On a controller with its initial values, a change of `maxValue` to 26 sends output 0,
    // control off, limits 23 and 26 and tolerance 0.5.
    sendTelegram(
        THC_UPDATE_OUTPUT(id, change.st.value_or(st), change.isEnable.value_or(isEnable) == 1,
                          change.minValue.value_or(minValue), change.maxValue.value_or(maxValue),
                          change.tolerance.value_or(tolerance))
            .toJson());
}

void THControl::setStatusColor() {
    if (isEnable != 1) {
        statusColor = colors::grey;
        return;
    }
    bool reached = false;
    if (isBoth) {
        reached = minValue <= env && env <= maxValue;
    } else if (const Json* type = option("type"); type && type->is_string()) {
        // The one-sided types use `maxValue` alone. With 27, a value of 26 is reached for a
        // "reducer" but not for an "increaser"; exactly 27 is reached for both.
        reached =
            (*type == "reducer" && env <= maxValue) || (*type == "increaser" && env >= maxValue);
    }
    // Being reached outranks the output state, so an output that is still on shows green.
    statusColor = reached ? colors::green : st == 1 ? colors::yellow : colors::red;
}

void THControl::onUpdateItem(const Json& json, const Command*) {
    const auto shown = [this] {
        return std::tuple(st, isEnable, tolerance, minValue, maxValue, env, statusColor.argb());
    };
    const auto before = shown();
    const bool logged = onUpdateLog(json);
    // Comes before "st", so a message with both ends with the state it names.
    if (json::find(json, "reset")) st = 0;
    // The present value is passed as the fallback, so a missing key changes nothing.
    st = json::integer(json, "st", st);
    isEnable = json::integer(json, "isEnable", isEnable);
    tolerance = json::number(json, "tolerance", tolerance);
    minValue = json::number(json, "minValue", minValue);
    maxValue = json::number(json, "maxValue", maxValue);
    env = json::number(json, "env", env);
    // Must follow the reads it depends on and precede the comparison, which includes the colour.
    setStatusColor();
    // Only a change redraws: the board's other messages reach the controller too.
    if (logged || shown() != before) updateViews();
}

std::span<const std::string_view> THControl::messageKeys() const {
    static constexpr std::string_view keys[] = {"com",       "reset",    "st",       "isEnable",
                                                "tolerance", "minValue", "maxValue", "env"};
    return keys;
}

std::vector<LogTag> THControl::logTags() const {
    return {stepLogTag("وضعیت", "st", colors::green, 2, true),
            lineLogTag("دمای محیط", "env", colors::blue, 100),
            stepLogTag("کنترل اتوماتیک", "a", colors::orange, 2, true)};
}

void THControl::writeOptions(JsonWriter& out) {
    writeServerOptions(out);
}

} // namespace halvoro
