/*
 * Converts one network state to and from JSON through a field table shared by both directions.
 */
#include "core/protocol/system/NetDevice.h"

#include "core/support/JsonFields.h"

namespace halvoro {

namespace {

// Each entry is marked required, so a record lacking a key throws and never passes for a
// disconnected device with id 0.
constexpr json::Field<NetDevice> netDeviceFields[] = {
    json::field<&NetDevice::id>("id", json::required),
    json::field<&NetDevice::ip>("ip", json::required),
    json::field<&NetDevice::connected>("connected", json::required),
};

} // namespace

NetDevice NetDevice::fromJson(const Json& json) {
    json::requireObject(json, "a network device");
    NetDevice device;
    json::read(json, device, netDeviceFields);
    return device;
}

Json NetDevice::toJson() const {
    return json::toJson(*this, netDeviceFields);
}

} // namespace halvoro
