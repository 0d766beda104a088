#include "core/link/LocalUdpConfig.h"

#include "core/support/AppLogger.h"
#include "core/support/AppSettings.h"

namespace halvoro {

LocalUdpConfig LocalUdpConfig::fromSettings(const AppSettings& settings) {
    LocalUdpConfig config;
    config.localPort = settings.boardPort;
    config.destinationPort = settings.boardPort;
    config.multicastGroup = QHostAddress(settings.multicastGroup);
    config.accessPoint = QHostAddress(settings.accessPointAddress);
    // The named boards first: a send to the group or the access point fails where no route
    // leads there, and that failure ends the round.
    for (const QString& address : settings.boardSearchAddresses)
        if (const QHostAddress board(address); !board.isNull())
            config.fallbackDestinations.push_back(board);
        else
            AppLogger::e(
                QStringLiteral("settings: board search address \"%1\" is no address").arg(address));
    for (const QHostAddress& destination :
         {config.multicastGroup, config.accessPoint, QHostAddress(settings.broadcastAddress),
          config.multicastGroup})
        config.fallbackDestinations.push_back(destination);
    return config;
}

} // namespace halvoro
