#include "core/link/LocalUdpConfig.h"

#include "core/support/AppSettings.h"

namespace halvoro {

LocalUdpConfig LocalUdpConfig::fromSettings(const AppSettings& settings) {
    LocalUdpConfig config;
    config.localPort = settings.boardPort;
    config.destinationPort = settings.boardPort;
    config.multicastGroup = QHostAddress(settings.multicastGroup);
    config.accessPoint = QHostAddress(settings.accessPointAddress);
    config.fallbackDestinations = {config.multicastGroup, config.accessPoint,
                                   QHostAddress(settings.broadcastAddress), config.multicastGroup};
    return config;
}

} // namespace halvoro
