#include "core/protocol/system/COMM_SYS_WIFI_CONNECT.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

COMM_SYS_WIFI_CONNECT::COMM_SYS_WIFI_CONNECT(std::string pass, std::string ssid, std::string uid,
                                             std::int64_t auth, std::int64_t sameAsMain)
    : ssid(std::move(ssid)), pass(std::move(pass)), uid(std::move(uid)), auth(auth),
      sameAsMain(sameAsMain) {}

Json COMM_SYS_WIFI_CONNECT::toJson() const {
    Json json{
        {"ssid", ssid}, {"pass", pass}, {"uid", uid}, {"auth", auth}, {"sameAsMain", sameAsMain}};
    return appendBaseKeys(json);
}

} // namespace halvoro
