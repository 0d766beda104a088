#pragma once

#include <array>
#include <cstdint>

namespace halvoro {

// The Wi-Fi authentication modes a board knows, in the order of their numbers.
enum class WifiSecurity {
    WIFI_AUTH_AUTO,
    WIFI_AUTH_OPEN,
    WIFI_AUTH_WEP,
    WIFI_AUTH_WPA_PSK,
    WIFI_AUTH_WPA2_PSK,
    WIFI_AUTH_WPA_WPA2_PSK,
    WIFI_AUTH_WPA2_ENTERPRISE,
    WIFI_AUTH_WPA3_PSK,
    WIFI_AUTH_WPA2_WPA3_PSK,
    WIFI_AUTH_WAPI_PSK,
    WIFI_AUTH_OWE,
    WIFI_AUTH_WPA3_ENT_192,
};

// Every mode, in order, for pickers.
inline constexpr std::array<WifiSecurity, 12> kWifiSecurities{
    WifiSecurity::WIFI_AUTH_AUTO,
    WifiSecurity::WIFI_AUTH_OPEN,
    WifiSecurity::WIFI_AUTH_WEP,
    WifiSecurity::WIFI_AUTH_WPA_PSK,
    WifiSecurity::WIFI_AUTH_WPA2_PSK,
    WifiSecurity::WIFI_AUTH_WPA_WPA2_PSK,
    WifiSecurity::WIFI_AUTH_WPA2_ENTERPRISE,
    WifiSecurity::WIFI_AUTH_WPA3_PSK,
    WifiSecurity::WIFI_AUTH_WPA2_WPA3_PSK,
    WifiSecurity::WIFI_AUTH_WAPI_PSK,
    WifiSecurity::WIFI_AUTH_OWE,
    WifiSecurity::WIFI_AUTH_WPA3_ENT_192,
};

// The number sent as "auth": the mode's position.
inline constexpr std::int64_t wifiSecurityNumber(WifiSecurity security) {
    return static_cast<std::int64_t>(security);
}

// The label shown for the mode ("Auto", "None", "WEP", ...).
const char* wifiSecurityLabel(WifiSecurity security);

} // namespace halvoro
