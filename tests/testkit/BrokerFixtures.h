#pragma once

#include "core/link/BrokerSessionFlows.h"

#include <QtGlobal>

namespace halvoro::test {

// The server settings naming a broker on this machine, as the main service will hold them.
class LoopbackBrokerSettings : public BrokerSessionFlows {
public:
    explicit LoopbackBrokerSettings(quint16 port) : port_(port) {}
    std::optional<Json> serverSettings() const override;

private:
    quint16 port_;
};

// A loopback UDP port nobody listens on: a board there is out of LAN reach.
quint16 unusedUdpPort();

} // namespace halvoro::test
