/*
 * Sends audio chunks as single datagrams from one bound socket. asyncInit() has to succeed before
 * send() can deliver anything, and it may be called again to replace the socket.
 */
#include "core/link/StreamUDP.h"

#include "core/link/BoardSession.h"
#include "core/support/AppLogger.h"
#include "core/support/AppSettings.h"

#include <QUdpSocket>

namespace halvoro {

StreamUDP::Config StreamUDP::configFromSettings(const AppSettings& settings) {
    const quint16 port = settings.audioPort;
    return Config{QHostAddress(QHostAddress::AnyIPv4), port, port};
}

StreamUDP::StreamUDP(Config config, QObject* parent) : QObject(parent), config_(config) {}

StreamUDP::~StreamUDP() = default;

void StreamUDP::asyncInit() {
    if (socket_) {
        // Closing frees the port at once for the bind below; the object itself is deleted later,
        // from the event loop.
        socket_->close();
        socket_->deleteLater();
        socket_ = nullptr;
    }
    auto* socket = new QUdpSocket(this);
    // Shared: a board of this computer (the demo's simulated ones) listens on the same port.
    if (!socket->bind(config_.bindAddress, config_.localPort,
                      QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
        AppLogger::e(QStringLiteral("audio stream bind failed: %1").arg(socket->errorString()));
        socket->deleteLater();
        return;
    }
    // Stored only after a successful bind, so a non-null socket_ is a bound one, which send()
    // relies on.
    socket_ = socket;
}

void StreamUDP::send(const QByteArray& bytes, const BoardSession& board) {
    if (board.address().isNull()) return;
    if (!socket_) {
        AppLogger::d(QStringLiteral("audio chunk lost: no socket"));
        return;
    }
    // A failed write returns -1, which never equals the chunk's size.
    if (socket_->writeDatagram(bytes, board.address(), config_.destinationPort) != bytes.size())
        AppLogger::d(QStringLiteral("audio chunk lost: %1").arg(socket_->errorString()));
}

} // namespace halvoro
