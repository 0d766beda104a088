/*
 * Converts one scanned network to and from JSON through a field table shared by both directions.
 */
#include "core/protocol/system/WifiItem.h"

#include "core/support/JsonFields.h"

namespace halvoro {

namespace {

// Each entry is required: a missing "isSecure" throws, where the member's default would show the
// network as open.
constexpr json::Field<WifiItem> wifiItemFields[] = {
    json::field<&WifiItem::isSecure>("isSecure", json::required),
    json::field<&WifiItem::ssid>("ssid", json::required),
    json::field<&WifiItem::signal>("signal", json::required),
};

} // namespace

WifiItem WifiItem::fromJson(const Json& json) {
    json::requireObject(json, "a network");
    WifiItem item;
    json::read(json, item, wifiItemFields);
    return item;
}

Json WifiItem::toJson() const {
    return json::toJson(*this, wifiItemFields);
}

} // namespace halvoro
