#include "core/model/items/pixel/StripLight.h"

#include "core/support/JsonRead.h"

namespace halvoro {

StripLight::StripLight(const Item& item) : Item(item) {}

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

} // namespace halvoro
