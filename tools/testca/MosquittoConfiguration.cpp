/*
 * Produces the text of a mosquitto configuration for a loopback TLS broker and finds a port for
 * it. Nothing here starts the broker or writes the file: the caller puts a port, for instance from
 * freeLoopbackPort(), into a MosquittoListener and saves the returned bytes itself.
 */
#include "testca/MosquittoConfiguration.h"

#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>

#include <pwd.h>
#include <stdexcept>
#include <unistd.h>

namespace halvoro::testca {
namespace {

// Uses the effective user, whose rights decide which files can be read. The entry is static
// storage of the C library, so the name is copied out at once.
QString currentUserName() {
    const passwd* entry = ::getpwuid(::geteuid());
    if (!entry) throw std::runtime_error("mosquitto configuration: the current user has no name");
    return QString::fromLocal8Bit(entry->pw_name);
}

} // namespace

// Port 0 lets the system choose. The probing socket closes on return, which frees the port for the
// broker but does not reserve it.
quint16 freeLoopbackPort() {
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("no free loopback port: " + server.errorString().toStdString());
    return server.serverPort();
}

QByteArray mosquittoConfiguration(const MosquittoListener& listener) {
    QStringList lines{
        QStringLiteral("user ") + currentUserName(),
        QStringLiteral("per_listener_settings false"),
        QStringLiteral("listener %1 127.0.0.1").arg(listener.port),
        QStringLiteral("cafile ") + listener.certificates.caFile,
        QStringLiteral("certfile ") + listener.certificates.certFile,
        QStringLiteral("keyfile ") + listener.certificates.keyFile,
        QStringLiteral("tls_version tlsv1.2"),
        QStringLiteral("require_certificate false"),
        QStringLiteral("log_dest file ") + listener.logFile,
        QStringLiteral("log_type subscribe"),
        QStringLiteral("log_type unsubscribe"),
        QStringLiteral("log_type error"),
        QStringLiteral("log_type notice"),
        QStringLiteral("connection_messages true"),
        QStringLiteral("persistence false"),
        // As a broker for control messages is set up: without it a client that also hears its
        // own command topic has each answer held back by Nagle until its delayed ACK (~40 ms).
        QStringLiteral("set_tcp_nodelay true"),
    };
    // An empty password file switches the broker to anonymous clients; otherwise only accounts in
    // that file get in.
    if (listener.passwordFile.isEmpty()) {
        lines.append(QStringLiteral("allow_anonymous true"));
    } else {
        lines.append(QStringLiteral("allow_anonymous false"));
        lines.append(QStringLiteral("password_file ") + listener.passwordFile);
    }
    return (lines.join(u'\n') + u'\n').toLocal8Bit();
}

} // namespace halvoro::testca
