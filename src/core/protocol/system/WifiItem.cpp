#include "core/protocol/system/WifiItem.h"

#include "core/support/JsonRead.h"

namespace halvoro {

WifiItem WifiItem::fromJson(const Json& json) {
    json::requireObject(json, "a network");
    return {json::requiredBoolean(json, "isSecure"), json::requiredText(json, "ssid"),
            json::requiredInteger(json, "signal")};
}

Json WifiItem::toJson() const {
    return Json{{"isSecure", isSecure}, {"ssid", ssid}, {"signal", signal}};
}

} // namespace halvoro
