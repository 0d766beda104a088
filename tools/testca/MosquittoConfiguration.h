#pragma once

#include "testca/TestCertificates.h"

#include <QByteArray>
#include <QString>

namespace halvoro::testca {

// A TCP port of 127.0.0.1 that nothing listened on when asked. Throws std::runtime_error when
// none can be had.
quint16 freeLoopbackPort();

// One mosquitto broker on loopback: a TLS listener with a throw-away CA's server certificate.
struct MosquittoListener {
    quint16 port = 0;
    ServerCertificateFiles certificates;
    QString logFile;
    // The mosquitto_passwd file of the only accounts let in; empty: anonymous clients are.
    QString passwordFile;
};

// The broker's configuration file: the listener on 127.0.0.1 only, TLS 1.2 without client
// certificates, no persistence, connections and subscriptions logged to `logFile`, and the
// current user kept (started as root, mosquitto would switch to a user who cannot read a
// private folder). Throws std::runtime_error when the current user has no name.
QByteArray mosquittoConfiguration(const MosquittoListener& listener);

} // namespace halvoro::testca
