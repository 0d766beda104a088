#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <string>

namespace halvoro {

// The network state of one board (in "netDevices") or network item (in "netItems").
struct NetDevice {
    // A board's id or an item's id, by the list it is in.
    std::int64_t id = 0;
    // Dotted IPv4 form; "0.0.0.0" means no address.
    std::string ip;
    bool connected = false;

    // All three keys are required with their kinds; throws json::JsonReadError otherwise.
    static NetDevice fromJson(const Json& json);
    Json toJson() const;
};

} // namespace halvoro
