#include "core/model/items/pixel/StripLight.h"

#include "core/support/JsonRead.h"

namespace halvoro {

StripLight::StripLight(ItemRecord item) : Item(std::move(item)) {}

Json StripLight::devicesDbForm(const Json& devices) {
    static constexpr std::pair<const char*, const char*> keys[] = {{"id", "id"},
                                                                   {"dId", "device_id"},
                                                                   {"ps", "pixel_start"},
                                                                   {"pc", "pixel_count"},
                                                                   {"b", "is_backward"}};
    Json records = Json::array();
    for (const Json& device : devices) {
        if (!device.is_object()) json::wrongType("devices", "a list of objects");
        Json record = Json::object();
        for (const auto& [dbKey, optionKey] : keys) {
            const Json* value = json::find(device, optionKey);
            record[dbKey] = value ? *value : Json();
        }
        records.push_back(std::move(record));
    }
    return records;
}

const Json* StripLight::typeOption() const {
    const Json* type = option("type");
    return type && !type->is_null() ? type : nullptr;
}

void StripLight::sendConfigOutput(const StripConfigChange& change,
                                  const PixelPrograms& programs) const {
    PixelConfig config;
    config.sensorState = change.sensorState.value_or(sensorState);
    config.stepDelay = change.stepDelay.value_or(stepDelay);
    config.timeout = change.timeout.value_or(timeout);
    config.deactiveTime = change.deactive.value_or(deactiveTime);
    config.onBr = change.onBr.value_or(onBr);
    config.offBr = change.offBr.value_or(offBr);
    config.onColor = change.onColor.value_or(onColor).argb();
    config.offColor = change.offColor.value_or(offColor).argb();
    config.effect = static_cast<std::int64_t>(change.effect.value_or(effect));
    config.st = st;
    config.color = {color.a, color.r, color.g, color.b};
    config.br = br;
    sendTelegram(PIXEL_CONFIG_OUTPUT(id, config, programs).toJson());
}

} // namespace halvoro
