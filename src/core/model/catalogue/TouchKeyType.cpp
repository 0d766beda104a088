#include "core/model/catalogue/TouchKeyType.h"

#include "core/support/JsonRead.h"

namespace halvoro {

namespace {
std::string keyName(std::size_t index) {
    return "key_" + std::to_string(index + 1);
}
} // namespace

std::unique_ptr<TouchKeyType> TouchKeyType::fromJson(const Json& json) {
    auto type = std::make_unique<TouchKeyType>();
    type->id = json::requiredInteger(json, "id");
    type->touchKeyGroupId = json::requiredInteger(json, "touch_key_group_id");
    type->name = json::requiredText(json, "name");
    for (std::size_t i = 0; i < type->keys.size(); ++i)
        type->keys[i] = json::requiredInteger(json, keyName(i));
    return type;
}

Json TouchKeyType::toJson() const {
    Json out{{"id", id}, {"touch_key_group_id", touchKeyGroupId}, {"name", name}};
    for (std::size_t i = 0; i < keys.size(); ++i)
        out[keyName(i)] = keys[i];
    return out;
}

} // namespace halvoro
