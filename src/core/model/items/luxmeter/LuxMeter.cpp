/*
 * Keeps a light meter's reading in one of two fields, chosen by the type that the constructor
 * takes from the options. Calibration goes out as a telegram, and the offset kept here changes
 * when a message reports it.
 */
#include "core/model/items/luxmeter/LuxMeter.h"

#include "core/model/item/ItemKind.h"
#include "core/model/items/common/LogTags.h"
#include "core/support/JsonRead.h"

#include <tuple>

namespace halvoro {

HALVORO_ITEM_KIND(luxMeter, LuxMeter);
namespace {
constexpr std::int64_t kCalibrationCom = 1;
}

LuxMeter::LuxMeter(ItemRecord item) : Item(std::move(item)) {
    // Without options the type stays empty, which the log tag and the message handler treat as the
    // percentage kind.
    if (hasOptions()) type = json::text(*options, "type");
}

std::vector<LogTag> LuxMeter::logTags() const {
    return {lineLogTag("روشنایی", "lux", colors::yellow, type == luxSensorType ? 66000 : 100)};
}

void LuxMeter::onUpdateItem(const Json& json, const Command*) {
    const auto shown = [this] { return std::tuple(lux, offset, luxValue); };
    const auto before = shown();
    const bool logged = onUpdateLog(json);
    const Json* reported = json::find(json, "lux");
    // The two type tests exclude each other, so a report fills one field: 350.5 is taken as lux
    // but passed over as a percentage.
    if (reported && type == luxSensorType && reported->is_number())
        luxValue = reported->get<double>();
    if (reported && type != luxSensorType && reported->is_number_integer())
        lux = reported->get<std::int64_t>();
    if (const Json* calibration = json::find(json, "offset");
        calibration && calibration->is_number_integer())
        offset = calibration->get<std::int64_t>();
    if (logged || shown() != before) updateViews();
}

std::span<const std::string_view> LuxMeter::messageKeys() const {
    static constexpr std::string_view keys[] = {"com", "lux", "offset"};
    return keys;
}

void LuxMeter::writeOptions(JsonWriter& out) {
    const std::string itemName = name();
    if (itemName == luxSensorType) {
        out.beginObject().member("type", itemName).endObject();
        return;
    }
    writeServerOptionsOrEmpty(out);
}

void LuxMeter::sendCalibration(std::int64_t calibration) const {
    Json telegram = newTelegram(kCalibrationCom);
    // Sent as given: keeping it within -20 to 20 is up to the caller.
    telegram["offset"] = calibration;
    sendTelegram(telegram);
}

} // namespace halvoro
