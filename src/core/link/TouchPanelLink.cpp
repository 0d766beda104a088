/*
 * Gives the touch-panel code its ways out to the panels: commands over the local link, payloads
 * through the broker, and a database file per board on disk. The links are fetched from the
 * communication manager on each call, because either can be absent. The board's uid becomes part
 * of a file name, so it is checked before a path is made.
 */
#include "core/link/TouchPanelLink.h"

#include "core/link/CommunicationManager.h"
#include "core/link/LocalUDP.h"
#include "core/link/MQTTServer.h"
#include "core/model/store/PrivateFiles.h"
#include "core/support/AppLogger.h"

#include <QDir>

#include <algorithm>

namespace halvoro {
namespace {

// Letters, digits and "-_.", not only dots: a name that stays in its folder on every system.
bool plainFileName(const std::string& name) {
    if (name.empty() || name.size() > 128) return false;
    // The character test below would accept "." and "..", which name folders, so names made of
    // dots alone are refused first.
    if (std::all_of(name.begin(), name.end(), [](char c) { return c == '.'; })) return false;
    // Explicit ASCII ranges do not depend on the locale. A slash or backslash fails them, so "a/b"
    // is refused while "AB-12" passes.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_' || c == '.';
    });
}

} // namespace

TouchPanelLink::TouchPanelLink(CommunicationManager& boards, QHostAddress everyone,
                               QString databaseFolder)
    : boards_(boards), everyone_(std::move(everyone)),
      folder_(databaseFolder.isEmpty() ? QDir::tempPath() : databaseFolder) {}

void TouchPanelLink::sendToPanel(const Command& command, const std::string& address) {
    QHostAddress to(QString::fromStdString(address));
    // The general broadcast address is swapped for the one given to the constructor, before the
    // null test, so a null replacement is caught too.
    if (to == QHostAddress(QHostAddress::Broadcast)) to = everyone_;
    LocalUDP* udp = boards_.localUDP();
    if (to.isNull() || !udp) {
        AppLogger::d(
            QStringLiteral("touch-panel message to %1 not sent: %2")
                .arg(QString::fromStdString(address),
                     udp ? QStringLiteral("no address") : QStringLiteral("no local link")));
        return;
    }
    udp->sendCommandToIp(command, to);
}

void TouchPanelLink::publish(const std::string& topic, const QByteArray& payload,
                             const KnxDevice& board) {
    // Without a broker the payload is dropped silently.
    if (MQTTServer* broker = boards_.mqttServer()) broker->publishAsync(topic, payload, board);
}

std::optional<QString> TouchPanelLink::databasePath(const std::string& boardUid) const {
    if (!plainFileName(boardUid)) return std::nullopt;
    // With the folder "/data", the uid "AB-12" gives "/data/tpDB-AB-12".
    return folder_ + QStringLiteral("/tpDB-") + QString::fromStdString(boardUid);
}

std::optional<std::string> TouchPanelLink::writePanelDatabase(const std::string& boardUid,
                                                              const QByteArray& text) {
    const std::optional<QString> path = databasePath(boardUid);
    if (!path) {
        AppLogger::i(QStringLiteral("touch-panel database refused: the board's uid is no file "
                                    "name"));
        return std::nullopt;
    }
    // The usability check runs first, and nothing is written when it fails. The caller gets a path
    // only after a successful write.
    if (!usablePrivateFile(*path) || !writePrivateFile(*path, text)) return std::nullopt;
    return path->toStdString();
}

} // namespace halvoro
