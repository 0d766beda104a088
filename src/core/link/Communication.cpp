/*
 * Logs file-transfer starts and data from a board at debug level and drops them; nothing is sent
 * back.
 */
#include "core/link/Communication.h"

#include "core/model/board/KnxDevice.h"
#include "core/support/AppLogger.h"

namespace halvoro {

void Communication::startFtp(const std::string&, const std::string& boardUid) {
    AppLogger::d(
        QStringLiteral("file transfer start from board %1 dropped: transfers not available")
            .arg(QString::fromStdString(boardUid)));
}

// The log line gives the frame's length and the board's id, not the bytes themselves.
void Communication::readFtpData(const QByteArray& frame, KnxDevice& device) {
    AppLogger::d(QStringLiteral("file transfer data (%1 bytes) from board %2 dropped: transfers "
                                "not available")
                     .arg(frame.size())
                     .arg(device.id));
}

} // namespace halvoro
