#include "core/model/items/common/ColorJson.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

Json rgbJson(const Color& color) {
    Json json = Json::object();
    json["r"] = color.r;
    json["g"] = color.g;
    json["b"] = color.b;
    return json;
}

} // namespace halvoro
