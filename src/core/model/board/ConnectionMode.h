#pragma once

namespace halvoro {

// How a board is reached right now. Also the `forcedTo` argument of the router.
enum class ConnectionMode {
    Local,    // over UDP on the local network
    Internet, // through the MQTT broker
    Wire,     // a dependent board the main board reports as present without an IP address
    NotConnected,
    Blocked, // the board refused this user
};

// A board's role in its building.
enum class DeviceMode {
    Building,    // the building's main board
    Dependent,   // another board of a building that has a main board
    Independent, // a board of a building without a main board
    None,        // not yet placed
};

} // namespace halvoro
