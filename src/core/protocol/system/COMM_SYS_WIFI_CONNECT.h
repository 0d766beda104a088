#pragma once

#include "core/protocol/system/COM_SYS.h"

#include <string>

namespace halvoro {

// Connects a board to a Wi-Fi network. Boards read its legacy frame body in clear (the encrypted
// packet, when the board has keys, still seals it).
class COMM_SYS_WIFI_CONNECT : public COM_SYS {
public:
    // `auth` is the number of the network's WifiSecurity (`security`, 0: Auto); `sameAsMain`
    // (`followMain`) 1 makes the board take the main board's settings.
    COMM_SYS_WIFI_CONNECT(std::string password, std::string network, std::string boardUid,
                          std::int64_t security = 0, std::int64_t followMain = 0);

    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_WIFI_CONNECT; }
    bool encrypted() const override { return false; }
    bool carriesSecret() const override { return true; }
    Json toJson() const override;

    std::string ssid;
    // The network's password: never log it.
    std::string pass;
    std::string uid;
    std::int64_t auth = 0;
    std::int64_t sameAsMain = 0;
};

} // namespace halvoro
