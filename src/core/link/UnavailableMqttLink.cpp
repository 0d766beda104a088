/*
 * Fills the broker transport's role without a connection: both ways of sending write one debug
 * line naming the board and return normally, so a caller sees no error and must not take the
 * return as delivery.
 */
#include "core/link/UnavailableMqttLink.h"

#include "core/model/board/KnxDevice.h"
#include "core/protocol/Command.h"
#include "core/support/AppLogger.h"

namespace halvoro {

void UnavailableMqttLink::send(const Command& command, KnxDevice& device) {
    AppLogger::d(QStringLiteral("MQTT link not available: %1 to board %2 dropped")
                     .arg(QLatin1String(commandTypeName(command.commandType())))
                     .arg(device.id));
}

void UnavailableMqttLink::sendDirectly(const QByteArray& bytes, KnxDevice& device) {
    AppLogger::d(QStringLiteral("MQTT link not available: %1 bytes to board %2 dropped")
                     .arg(bytes.size())
                     .arg(device.id));
}

} // namespace halvoro
