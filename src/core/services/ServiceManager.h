#pragma once

#include "core/link/ServiceFileExplorer.h"
#include "core/services/AuthenticationManagement.h"
#include "core/services/EspManager.h"
#include "core/services/FirmwareUpdateManagement.h"
#include "core/services/GsmManagement.h"
#include "core/services/RemoteManagement.h"
#include "core/services/ScenarioManagement.h"

namespace halvoro {

// The handlers of board replies that are not item state, one of each for the whole run.
class ServiceManager {
public:
    AuthenticationManagement authenticationManagement;
    FirmwareUpdateManagement firmwareUpdateManagement;
    ScenarioManagement scenarioManagement;
    GsmManagement gsmManagement;
    EspManager espManager;
    ServiceFileExplorer serviceFileExplorer;
    RemoteManagement remoteManagement;
};

// The application's handlers, made at first use.
ServiceManager& serviceManager();

} // namespace halvoro
