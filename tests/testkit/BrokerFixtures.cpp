#include "testkit/BrokerFixtures.h"

#include "core/support/JsonCodec.h"

#include <QUdpSocket>

namespace halvoro::test {

std::optional<Json> LoopbackBrokerSettings::serverSettings() const {
    return Json{{"mqtt", {{"url", "localhost"}, {"port", port_}}},
                {"wss", {{"url", "localhost"}, {"port", 443}}}};
}

quint16 unusedUdpPort() {
    QUdpSocket socket;
    socket.bind(QHostAddress::LocalHost, 0);
    return socket.localPort();
}

} // namespace halvoro::test
