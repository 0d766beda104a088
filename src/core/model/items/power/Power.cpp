/*
 * Keeps the protector's readings and limits in step with the board's reports and sends status
 * requests and new limits. A report is merged field by field in `onUpdateItem`, which then decides
 * separately on redrawing the views and on telling the voltage manager. The setters leave `high`
 * and `low` alone, since these change when a report brings them.
 */
#include "core/model/items/power/Power.h"

#include "core/model/item/ItemKind.h"
#include "core/model/items/common/LogTags.h"
#include "core/protocol/telegram/SET_HIGH_VOLTAGE.h"
#include "core/protocol/telegram/SET_LOW_VOLTAGE.h"
#include "core/protocol/telegram/VOLTAGE_READ_REQUEST.h"
#include "core/support/JsonRead.h"

#include <tuple>

namespace halvoro {

HALVORO_ITEM_KIND(power, Power);

namespace {

// A source's voltage: a fraction, or the whole 0 of a source that is off; absent keeps
// `fallback`.
double sourceVolts(const Json& json, std::string_view key, double fallback) {
    const Json* value = json::find(json, key);
    if (!value || value->is_null()) return fallback;
    // JSON parsing keeps 12.0 and 12 apart: the first is a fraction and is taken, the second is a
    // whole number and is refused. Whole 0 is the one exception.
    if (value->is_number_float()) return value->get<double>();
    if (value->is_number_integer() && value->get<std::int64_t>() == 0) return 0.0;
    json::wrongType(key, "a fraction or 0");
}

} // namespace

Power::Power(ItemRecord item) : Item(std::move(item)) {}

void Power::onUpdateItem(const Json& json, const Command*) {
    const auto shown = [this] { return std::tuple(line, main, backup, powerInUse, high, low); };
    // The tuple holds copies, so it still has the old values after the fields are overwritten.
    const auto before = shown();
    const bool logged = onUpdateLog(json);
    bool whole = true;
    try {
        // Read only for its type: a mistyped state throws here, before any reading is stored.
        static_cast<void>(json::integer(json, "state"));
        line = json::integer(json, "line", line);
        main = sourceVolts(json, "main", main);
        backup = sourceVolts(json, "backup", backup);
        // Checked at this point in the order, so a bad battery value leaves `powerInUse`, `high`
        // and `low` as they were.
        static_cast<void>(sourceVolts(json, "battery", 0.0));
        powerInUse = json::integer(json, "powerInUse", powerInUse);
        high = json::integer(json, "high", high);
        low = json::integer(json, "low", low);
    } catch (const json::JsonReadError&) {
        // The readings before the bad value are shown; the manager keeps its last good ones.
        whole = false;
    }
    const bool moved = shown() != before;
    // With "main" 12.5 and a mistyped "backup", `main` is stored and the views redraw, but the
    // signal stays silent. A whole report that repeats the known values does not raise it either.
    if (whole && moved) Q_EMIT powerUpdated();
    if (logged || moved) updateViews();
}

std::span<const std::string_view> Power::messageKeys() const {
    static constexpr std::string_view keys[] = {"com",     "state",      "line", "main", "backup",
                                                "battery", "powerInUse", "high", "low"};
    return keys;
}

// The first tag charts the "line" voltage, the second turns the "st" code, matched as text, into a
// title and a colour.
std::vector<LogTag> Power::logTags() const {
    return {lineLogTag("ولتاژ", "line", colors::red, 220),
            stepLogTag("وضعیت", "st", colors::blue, 10, false,
                       {{"0", {"نامشخص", colors::grey}},
                        {"1", {"ولتاژ نرمال", colors::green}},
                        {"2", {"ولتاژ غیر نرمال", colors::red}},
                        {"3", {"پاور اصلی متصل", colors::green}},
                        {"4", {"پاور اصلی قطع", colors::red}},
                        {"5", {"پاور بک آپ متصل", colors::yellow}},
                        {"6", {"تغییر ولتاژ", colors::grey}}})};
}

void Power::sendRequestStatusCommand() const {
    sendTelegramCommand(VOLTAGE_READ_REQUEST(id));
}

void Power::setLowVoltage(std::int64_t volt) const {
    sendTelegram(SET_LOW_VOLTAGE::forLimit(id, volt).toJson());
}

void Power::setHighVoltage(std::int64_t volt) const {
    sendTelegram(SET_HIGH_VOLTAGE::forLimit(id, volt).toJson());
}

} // namespace halvoro
