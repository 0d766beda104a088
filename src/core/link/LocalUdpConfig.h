#pragma once

#include <QHostAddress>
#include <QNetworkInterface>

#include <vector>

namespace halvoro {

struct AppSettings;

// Where the UDP transport listens and sends. The application takes it from the settings; tests
// put everything on loopback.
struct LocalUdpConfig {
    QHostAddress bindAddress = QHostAddress(QHostAddress::AnyIPv4);
    // 0 picks a free port.
    quint16 localPort = 0;
    // The boards' port.
    quint16 destinationPort = 0;
    QHostAddress multicastGroup;
    // The interface that joins the group and carries multicast sends; invalid: the system's.
    QNetworkInterface multicastInterface;
    // Where a board without a known address is sought, in order.
    std::vector<QHostAddress> fallbackDestinations;
    // The address of a board being set up, as its own Wi-Fi access point.
    QHostAddress accessPoint;

    // The settings' board port (local and destination), multicast group, and the fallback
    // destinations: the board search addresses, then multicast group, access point, broadcast
    // address, multicast group.
    static LocalUdpConfig fromSettings(const AppSettings& settings);
};

} // namespace halvoro
