#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace halvoro {

// How a board product is reached: `ip` by itself over the network, the others through the
// building's main board.
enum class VersionCommunicationMode { ip, modbus, both };

// One board product with its firmware version, from the server's catalogue.
class Version {
public:
    std::int64_t id = 0;
    std::string persianName;
    // The product type name; a board's uid contains it.
    std::string typeName;
    // Firmware version; -1 when the server gave none or not a number.
    double version = -1.0;
    // 1: the product may be a package's main board.
    std::int64_t subsetDevice = 0;
    std::int64_t productId = 0;
    std::int64_t isDevice = 0;
    VersionCommunicationMode communicationMode = VersionCommunicationMode::both;

    // Throws json::JsonReadError for a missing required key, a mistyped key or an unknown
    // communication mode.
    static std::unique_ptr<Version> fromJson(const Json& json);
    Json toJson() const;

    bool speaksIp() const { return communicationMode == VersionCommunicationMode::ip; }
    // The product picture on the maker's web host.
    std::string getImage(std::string_view webSite) const;
};

} // namespace halvoro
