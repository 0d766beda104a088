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
class FtpTransfers;
class KnxDeviceLink;
class Auth;

// The handlers of board replies that are not item state, one of each for the whole run; the
// application object owns the one manager.
class ServiceManager {
public:
    ServiceManager(const Auth& auth, KnxDeviceLink& link, const Clock& clock,
                   FtpTransfers& transfers, BoardSessionServices session)
        : authenticationManagement(auth, link, transfers, session),
          firmwareUpdateManagement(clock) {}

    AuthenticationManagement authenticationManagement;
    FirmwareUpdateManagement firmwareUpdateManagement;
    ScenarioManagement scenarioManagement;
    GsmManagement gsmManagement;
    EspManager espManager;
    ServiceFileExplorer serviceFileExplorer;
    RemoteManagement remoteManagement;
};

} // namespace halvoro
