#include "core/model/catalogue/ItemType.h"

#include "core/support/JsonRead.h"

namespace halvoro {

std::unique_ptr<ItemType> ItemType::fromJson(const Json& json) {
    auto type = std::make_unique<ItemType>();
    type->id = json::requiredInteger(json, "id");
    type->name = json::requiredText(json, "name");
    type->persianName = json::requiredText(json, "persian_name");
    type->dt = json::requiredInteger(json, "dt");
    type->ot = json::requiredInteger(json, "ot");
    type->log = json::requiredInteger(json, "log");
    return type;
}

Json ItemType::toJson() const {
    return Json{{"id", id}, {"name", name}, {"persian_name", persianName},
                {"dt", dt}, {"ot", ot},     {"log", log}};
}

} // namespace halvoro
