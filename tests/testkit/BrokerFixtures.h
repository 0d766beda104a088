#pragma once

#include "core/support/Json.h"

#include <QtGlobal>

#include <string>

namespace halvoro {

class ServerSettings;

namespace test {

// The server settings naming a broker on this machine, as the main service holds them.
Json loopbackBrokerSettings(quint16 port);
// Puts them into `settings`, as a download does.
void useLoopbackBroker(ServerSettings& settings, quint16 port);

// A loopback UDP port nobody listens on: a board there is out of LAN reach.
quint16 unusedUdpPort();

} // namespace test
} // namespace halvoro
