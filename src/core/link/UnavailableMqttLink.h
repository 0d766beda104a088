#pragma once

#include "core/link/Communication.h"

namespace halvoro {

// The broker transport's place in the router until the broker link exists: everything routed
// to the broker is logged and dropped.
class UnavailableMqttLink final : public Communication {
public:
    void send(const Command& command, KnxDevice& device) override;
    void sendDirectly(const QByteArray& bytes, KnxDevice& device) override;
};

} // namespace halvoro
