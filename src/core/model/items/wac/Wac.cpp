/*
 * Keeps a cooler's power, pump and fan speed, sends them to the board and follows the board's
 * messages. A user's command changes the kept values first and sends them all, while
 * `onUpdateItem` merges whatever keys a message carries. Both compare the values before and after
 * to decide on a redraw.
 */
#include "core/model/items/wac/Wac.h"

#include "core/model/item/ItemKind.h"
#include "core/model/items/common/LogTags.h"
#include "core/protocol/telegram/WAC_UPDATE_OUTPUT.h"
#include "core/protocol/telegram/WAC_UPDATE_OUTPUT_WITH_TIMER.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <tuple>

namespace halvoro {

HALVORO_ITEM_KIND(wac, Wac);

Wac::Wac(ItemRecord item) : Item(std::move(item)) {}

// An omitted argument keeps the current value. With st 1, pump 0 and speed 1, passing only pumpOn
// 1 sends st 1, speed 1, pump 1. The telegram takes its values in another order than this method.
void Wac::sendOnOffCommand(std::optional<std::int64_t> pumpOn, std::optional<std::int64_t> fanSpeed,
                           std::optional<std::int64_t> state) {
    const auto kept = std::tuple(st, pump, speed);
    pump = pumpOn.value_or(pump);
    speed = fanSpeed.value_or(speed);
    st = state.value_or(st);
    // Sent even when nothing changed; only the redraw depends on a change.
    sendTelegram(WAC_UPDATE_OUTPUT(id, st, speed, pump).toJson());
    // The board's echo of these values changes nothing, so it redraws nothing: the tile and the
    // dialog show the tap now.
    if (std::tuple(st, pump, speed) != kept) updateViews();
}

// The second status follows the kept speed: 6 for speed 1, else 5, after 60000 ms. The kept `st`
// is not touched here; it changes when an update brings a new one.
void Wac::updateWithTimerCommand() const {
    constexpr std::int64_t kStarting = 4;
    constexpr std::int64_t kRunningFast = 6;
    constexpr std::int64_t kRunningSlow = 5;
    constexpr std::int64_t kStartMs = 60000;
    sendTelegram(WAC_UPDATE_OUTPUT_WITH_TIMER(id, kStarting,
                                              speed == 1 ? kRunningFast : kRunningSlow, kStartMs)
                     .toJson());
}

void Wac::buildLogValue() {
    const auto isOne = [](const Json& entry, const char* key) {
        return json::isIntegerOne(entry, key);
    };
    // Log entries use the short keys "st", "p" and "sp", unlike the board's "pump" and "speed". A
    // value that does not count as one gets the off or slow wording.
    logs.describeNew([&isOne](Json& entry) {
        entry["value"] = std::string(isOne(entry, "st") ? "روشن" : "خاموش") + " با پمپ " +
                         (isOne(entry, "p") ? "روشن" : "خاموش") + " و سرعت " +
                         (isOne(entry, "sp") ? "تند" : "کند");
    });
}

void Wac::onUpdateItem(const Json& json, const Command*) {
    // The tuple copies the values, so `before` stays as it was while the fields change.
    const auto shown = [this] { return std::tuple(st, pump, speed, keyId, byKey); };
    const auto before = shown();
    const bool logged = onUpdateLog(json);
    // Handled before "st", so a message with both ends with the power its "st" names.
    if (json::find(json, "reset")) st = 0;
    st = json::integer(json, "st", st);
    pump = json::integer(json, "pump", pump);
    speed = json::integer(json, "speed", speed);
    json::integer(json, "timer"); // read only to reject a mistyped value
    json::integer(json, "keySt");
    keyId = json::integer(json, "keyId", keyId);
    byKey = json::boolean(json, "byKey", byKey);
    // Runs after every key was read: a mistyped one throws first and leaves new entries without
    // their line.
    if (logged) buildLogValue();
    // Only a change redraws: the board's other messages reach the cooler too.
    if (logged || shown() != before) updateViews();
}

std::span<const std::string_view> Wac::messageKeys() const {
    static constexpr std::string_view keys[] = {"com",   "reset", "st",    "pump", "speed",
                                                "timer", "keySt", "keyId", "byKey"};
    return keys;
}

// The keys "p" and "sp" must stay those that `buildLogValue` reads from the same entries.
std::vector<LogTag> Wac::logTags() const {
    return {onOffLogTag(colors::green),
            stepLogTag("پمپ", "p", colors::blue, 2, true,
                       binaryLabels({"خاموش", colors::red}, {"روشن", colors::blue})),
            stepLogTag("سرعت", "sp", colors::indigo, 2, true,
                       binaryLabels({"کم", colors::green}, {"زیاد", colors::orange}))};
}

void Wac::writeOptions(JsonWriter& out) {
    writeServerOptions(out);
}

} // namespace halvoro
