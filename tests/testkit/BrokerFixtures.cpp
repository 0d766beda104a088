/*
 * Builds server settings that name a broker on localhost and loads them into a ServerSettings, and
 * finds free loopback UDP ports.
 */
#include "testkit/BrokerFixtures.h"

#include "core/model/session/ServerSettings.h"
#include "core/support/JsonCodec.h"

#include <QUdpSocket>

namespace halvoro::test {

Json loopbackBrokerSettings(quint16 port) {
    return Json{{"mqtt", {{"url", "localhost"}, {"port", port}}},
                {"wss", {{"url", "localhost"}, {"port", 443}}}};
}

void useLoopbackBroker(ServerSettings& settings, quint16 port) {
    const Json json = loopbackBrokerSettings(port);
    settings.replace(json, json.dump());
}

quint16 unusedUdpPort() {
    QUdpSocket socket;
    // Port 0 lets the system choose; the socket closes on return.
    socket.bind(QHostAddress::LocalHost, 0);
    return socket.localPort();
}

} // namespace halvoro::test
