#pragma once

#include "core/services/AuthenticationManagement.h"
#include "core/services/FirmwareUpdateManagement.h"

namespace halvoro {

// The handlers of board replies that are not item state, one of each for the whole run.
class ServiceManager {
public:
    AuthenticationManagement authenticationManagement;
    FirmwareUpdateManagement firmwareUpdateManagement;
};

ServiceManager& serviceManager();

} // namespace halvoro
