#include "core/services/LogManager.h"

#include "core/model/building/Building.h"
#include "core/support/AppLogger.h"

namespace halvoro {

void LogManager::handleCommand(const ReceivedCommand&, const Json&) {
    AppLogger::d(
        QStringLiteral("log reply of building %1 dropped: not handled yet").arg(building_.id));
}

} // namespace halvoro
