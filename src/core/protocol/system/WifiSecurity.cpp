/*
 * Maps a security mode to its display label by position.
 */
#include "core/protocol/system/WifiSecurity.h"

namespace halvoro {

const char* wifiSecurityLabel(WifiSecurity security) {
    // Labels follow the enum's order; a mode added there needs its label at the same position, as
    // WIFI_AUTH_WEP, number 2, picks "WEP".
    static constexpr std::array<const char*, kWifiSecurities.size()> kLabels{
        "Auto",
        "None",
        "WEP",
        "WPA/PSK",
        "WPA2/PSK",
        "WPA/WPA2/PSK",
        "WPA2 Enterprise",
        "WPA3/PSK",
        "WPA2/WPA3/PSK",
        "WAPI/PSK",
        "OWE",
        "WPA3 ENT 192",
    };
    return kLabels[static_cast<std::size_t>(security)];
}

} // namespace halvoro
