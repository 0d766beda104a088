/*
 * Keeps a sensor's readings, calibration offsets and validity as the board reports them. What the
 * sensor measures is held as flags in its options, and arriving readings switch those flags on.
 * `hasTemp`, `hasHumidity` and `writeOptions` all read them, so a report can change what is later
 * written to the board database.
 */
#include "core/model/items/thermostat/Thermostat.h"

#include "core/model/item/ItemKind.h"
#include "core/model/items/common/LogTags.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <cmath>
#include <tuple>

namespace halvoro {

HALVORO_ITEM_KIND(thermostat, Thermostat);
namespace {
constexpr const char* defaultSensorType = "AM2301";
constexpr std::int64_t kTemperatureCalibration = 1;
constexpr std::int64_t kHumidityCalibration = 3;
constexpr double kFullHumidity = 100;

// One decimal, half away from zero.
double tenths(double value) {
    // 21.25 becomes 21.3 and -0.25 becomes -0.3.
    return std::round(value * 10) / 10;
}
} // namespace

Thermostat::Thermostat(ItemRecord item) : Item(std::move(item)) {
    // A sensor without options starts as one that measures temperature only.
    if (!hasOptions()) options = Json{{"type", defaultSensorType}, {"has_temp", 1}};
}

bool Thermostat::hasTemp() const {
    const Json* flag = option("has_temp");
    return flag && *flag == 1;
}

bool Thermostat::hasHumidity() const {
    const Json* flag = option("has_humidity");
    return flag && *flag == 1;
}

void Thermostat::sendCalibration(std::optional<double> temperature,
                                 std::optional<double> humidity) const {
    // A given temperature decides the command number, even when a humidity comes with it. Both
    // keys are present in either case, with null for the value not given.
    Json telegram = newTelegram(temperature ? kTemperatureCalibration : kHumidityCalibration);
    telegram["tempCal"] = temperature ? Json(*temperature) : Json();
    telegram["humCal"] = humidity ? Json(*humidity) : Json();
    sendTelegram(telegram);
}

void Thermostat::onUpdateItem(const Json& json, const Command*) {
    const auto shown = [this] {
        // The flags are compared too, so a first reading equal to the value already held still
        // redraws.
        return std::tuple(temp, hum, tempCal, humCal, valid, hasTemp(), hasHumidity());
    };
    const auto before = shown();
    const bool logged = onUpdateLog(json);
    // A sensor learns what it measures from its readings; options of another shape keep theirs.
    const auto measures = [this](const char* flag) {
        // The object check is needed because setting a key on a JSON array or text throws.
        if (hasOptions() && options->is_object()) options.edit()[flag] = 1;
    };
    // A null reading counts as missing and keeps the last value.
    if (const Json* reading = json::find(json, "temp"); reading && !reading->is_null()) {
        temp = tenths(json::number(json, "temp"));
        measures("has_temp");
    }
    if (const Json* reading = json::find(json, "hum"); reading && !reading->is_null()) {
        const double value = tenths(json::number(json, "hum"));
        // Tested after rounding, with both ends excluded: 99.96 rounds to 100 and 0.04 to 0, so
        // neither counts as measured. Such a reading sets `hum` to 0 but does not clear a flag set
        // earlier.
        const bool measured = value > 0 && value < kFullHumidity;
        hum = measured ? value : 0;
        if (measured) measures("has_humidity");
    }
    valid = json::boolean(json, "valid", valid);
    // The pointers let one loop fill both offsets; a null or missing key keeps the present one.
    for (auto [key, offset] : {std::pair{"tempCal", &tempCal}, std::pair{"humCal", &humCal}})
        if (const Json* value = json::find(json, key); value && !value->is_null())
            *offset = double(json::integer(json, key));
    // Only a change redraws: the board's other messages reach the sensor too.
    if (logged || shown() != before) updateViews();
}

std::span<const std::string_view> Thermostat::messageKeys() const {
    static constexpr std::string_view keys[] = {"com", "temp", "hum", "valid", "tempCal", "humCal"};
    return keys;
}

std::vector<LogTag> Thermostat::logTags() const {
    return {lineLogTag("دما", "temp", colors::red, 200),
            lineLogTag("رطوبت", "hum", colors::blue, 100)};
}

void Thermostat::writeOptions(JsonWriter& out) {
    out.beginObject();
    // Without options only the type is written; otherwise all three keys are, with null for an
    // option that is missing.
    if (!hasOptions()) {
        out.member("type", defaultSensorType);
    } else {
        writeOptionOrNull(out, "temp", "has_temp");
        writeOptionOrNull(out, "hum", "has_humidity");
        writeOptionOrNull(out, "type", "type");
    }
    out.endObject();
}

// Gives null for a null item as well as for one of another kind.
const Thermostat* asThermostat(const Item* item) {
    return dynamic_cast<const Thermostat*>(item);
}

} // namespace halvoro
