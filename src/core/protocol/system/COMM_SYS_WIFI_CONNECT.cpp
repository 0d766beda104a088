/*
 * Takes over the Wi-Fi settings and writes them, password included, ahead of the base keys.
 */
#include "core/protocol/system/COMM_SYS_WIFI_CONNECT.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

// The password comes before the network name; both are strings, so swapped arguments would compile
// and send the password as "ssid".
COMM_SYS_WIFI_CONNECT::COMM_SYS_WIFI_CONNECT(std::string password, std::string network,
                                             std::string boardUid, std::int64_t security,
                                             std::int64_t followMain)
    : ssid(std::move(network)), pass(std::move(password)), uid(std::move(boardUid)), auth(security),
      sameAsMain(followMain) {}

Json COMM_SYS_WIFI_CONNECT::toJson() const {
    Json json{
        {"ssid", ssid}, {"pass", pass}, {"uid", uid}, {"auth", auth}, {"sameAsMain", sameAsMain}};
    return appendBaseKeys(json);
}

} // namespace halvoro
