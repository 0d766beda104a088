/*
 * Lets one copy per lock name run: checkAndClaim takes the lock file, and the winner then listens
 * on a local socket of the same name. A later copy only connects and hangs up; the connection
 * itself is the message, so no bytes are sent, and the winner emits activationRequested for each
 * one. The lock is held through lock_, so the guard must outlive the application's run.
 */
#include "core/support/SingleTabGuardImpl.h"

#include "core/support/AppLogger.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace halvoro {

namespace {

constexpr int kConnectMs = 1000;

QString lockPath(const QString& name) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return folder + QLatin1Char('/') + name + QStringLiteral(".lock");
}

} // namespace

// lock_ is built from name_, so name_ must stay declared first in the class.
SingleTabGuardImpl::SingleTabGuardImpl(QString name)
    : name_(std::move(name)), lock_(lockPath(name_)) {
    // Only this user may reach the socket.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_.nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            peer->disconnectFromServer();
            Q_EMIT activationRequested();
        }
    });
}

SingleTabGuardImpl::~SingleTabGuardImpl() = default;

QString SingleTabGuardImpl::defaultName() {
    return nameFor(QDir::homePath());
}

QString SingleTabGuardImpl::nameFor(const QString& homeFolder) {
    return QStringLiteral("halvoro-desktop-") +
           QString::fromLatin1(
               QCryptographicHash::hash(homeFolder.toUtf8(), QCryptographicHash::Sha256)
                   .toHex()
                   .left(16));
}

bool SingleTabGuardImpl::checkAndClaim() {
    // Zero means no waiting. Removing the socket below needs this lock held, otherwise a running
    // copy's socket could be removed.
    if (lock_.tryLock(0)) {
        // A socket left by a copy that died would refuse to listen.
        QLocalServer::removeServer(name_);
        if (!server_.listen(name_))
            AppLogger::e(
                QStringLiteral("single instance: cannot listen: %1").arg(server_.errorString()));
        return true;
    }
    QLocalSocket first;
    first.connectToServer(name_);
    if (first.waitForConnected(kConnectMs)) {
        first.disconnectFromServer();
        AppLogger::i(QStringLiteral("already running: the first copy was asked to show itself"));
    } else {
        AppLogger::e(QStringLiteral("already running, and the first copy does not answer"));
    }
    return false;
}

} // namespace halvoro
