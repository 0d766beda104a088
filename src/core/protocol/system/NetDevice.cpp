#include "core/protocol/system/NetDevice.h"

#include "core/support/JsonRead.h"

namespace halvoro {

NetDevice NetDevice::fromJson(const Json& json) {
    json::requireObject(json, "a network device");
    return {json::requiredInteger(json, "id"), json::requiredText(json, "ip"),
            json::requiredBoolean(json, "connected")};
}

Json NetDevice::toJson() const {
    return Json{{"id", id}, {"ip", ip}, {"connected", connected}};
}

} // namespace halvoro
