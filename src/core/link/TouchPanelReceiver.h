#pragma once

#include "core/support/Json.h"

#include <QHostAddress>

namespace halvoro {

// What the board link hands to the touch-panel manager: wall panels' registration and find
// messages, with the sender's address.
class TouchPanelReceiver {
public:
    virtual ~TouchPanelReceiver() = default;
    virtual void handleRegistrationCommand(const Json& message, const QHostAddress& sender) = 0;
    virtual void handleTPFind(const Json& message, const QHostAddress& sender) = 0;
};

} // namespace halvoro
