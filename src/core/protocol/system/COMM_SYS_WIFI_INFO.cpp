/*
 * Turns a board's Wi-Fi report into a message and back. A reply lacking one of the required keys
 * raises an error and yields no half-filled message.
 */
#include "core/protocol/system/COMM_SYS_WIFI_INFO.h"

#include "core/protocol/ReplyKeys.h"
#include "core/support/JsonRead.h"

namespace halvoro {

COMM_SYS_WIFI_INFO COMM_SYS_WIFI_INFO::fromJson(const Json& json) {
    // The 0 is the result assumed when "r" is absent, so such a reply counts as a success.
    const ReplyKeys keys = ReplyKeys::read(json, 0);
    COMM_SYS_WIFI_INFO info(keys.r, keys.tick);
    info.mac = json::requiredText(json, "mac");
    info.connected = json::requiredBoolean(json, "connected");
    info.ssid = json::requiredText(json, "ssid");
    info.pass = json::requiredText(json, "pass");
    info.append = json::boolean(json, "append");
    // A missing list is refused before json::records runs, so it can't pass for a scan that found
    // nothing.
    if (!json::find(json, "list")) json::wrongType("list", "a list");
    info.list = json::records<WifiItem>(json, "list", [](const Json& element) {
        return std::make_shared<WifiItem>(WifiItem::fromJson(element));
    });
    return info;
}

Json COMM_SYS_WIFI_INFO::toJson() const {
    Json json{
        {"mac", mac},
        {"connected", connected},
        {"ssid", ssid},
        {"pass", pass},
        {"list", json::writeRecords(list, [](const WifiItem& item) { return item.toJson(); })}};
    return appendBaseKeys(json);
}

} // namespace halvoro
