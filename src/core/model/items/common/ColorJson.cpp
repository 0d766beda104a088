/*
 * Converts colours between the model and the two JSON forms that telegrams and boards use.
 */
#include "core/model/items/common/ColorJson.h"

#include "core/protocol/telegram/ColorChannels.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

namespace halvoro {

ColorChannels channelsOf(const Color& color) {
    // Filled by position with alpha first, so this order has to match the struct's fields.
    return {color.a, color.r, color.g, color.b};
}

Json rgbJson(const Color& color) {
    Json json = Json::object();
    json["r"] = color.r;
    json["g"] = color.g;
    json["b"] = color.b;
    return json;
}

Color opaqueColorOf(const Json& rgb) {
    json::requireObject(rgb, "colour");
    // Red and green get statements of their own because C++ does not fix the order in which
    // arguments are evaluated; this way the first bad channel in r, g, b order is the one
    // reported.
    const std::int64_t red = json::requiredInteger(rgb, "r");
    const std::int64_t green = json::requiredInteger(rgb, "g");
    return Color::opaque(red, green, json::requiredInteger(rgb, "b"));
}

Color opaqueColorIn(const Json& object, std::string_view key) {
    const Json* found = json::optionalObject(object, key);
    if (!found) json::wrongType(key, "an object");
    return opaqueColorOf(*found);
}

} // namespace halvoro
