#pragma once

#include "testca/TestCertificates.h"

#include <QSslConfiguration>
#include <QString>

namespace halvoro::fakeapi {

// The server's TLS: its certificate for "localhost" and 127.0.0.1 and the CA that signed it.
struct ServerTls {
    // Server authentication only.
    QSslConfiguration plain;
    // Also asks every client for a certificate the same CA signed, and refuses one without.
    QSslConfiguration mutual;
    testca::ServerCertificateFiles files;
};

// Writes a throw-away CA ("ca.pem", "ca.key") and a server certificate signed by it into
// `folder`, and answers the server's TLS configurations with them. Throws std::runtime_error
// when they cannot be made or read back.
ServerTls makeServerTls(const QString& folder);

} // namespace halvoro::fakeapi
