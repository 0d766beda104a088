#pragma once

#include "core/services/AuthenticationManagement.h"
#include "core/services/EspManager.h"
#include "core/services/FirmwareUpdateManagement.h"
#include "core/services/GsmManagement.h"
#include "core/services/RemoteManagement.h"
#include "core/services/ScenarioManagement.h"
#include "core/services/ServiceFileExplorer.h"

namespace halvoro {

class Clock;
class CommandRouter;

// The handlers of board replies that are not item state, one of each for the whole run; each
// registers the messages it handles with the message router as it is made. The application
// object owns the one manager.
class ServiceManager {
public:
    struct Parts {
        AuthenticationManagement::Parts session;
        const Clock& clock;
        // The Wi-Fi handler asks boards again through it.
        CommandRouter& router;
    };

    explicit ServiceManager(Parts parts);

    AuthenticationManagement authenticationManagement;
    FirmwareUpdateManagement firmwareUpdateManagement;
    ScenarioManagement scenarioManagement;
    GsmManagement gsmManagement;
    EspManager espManager;
    ServiceFileExplorer serviceFileExplorer;
    RemoteManagement remoteManagement;
};

} // namespace halvoro
