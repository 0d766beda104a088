#pragma once

#include <QString>

namespace halvoro::testca {

// The PEM files of a throw-away certificate authority and of a server certificate it signed.
struct ServerCertificateFiles {
    QString caFile;   // ca.pem
    QString certFile; // server.pem
    QString keyFile;  // server.key, unencrypted
};

// Writes into `folder` a new self-signed CA and, signed by it, a server certificate for
// "localhost" and 127.0.0.1 with its key; P-256 keys, valid from an hour ago for a day.
// Throws std::runtime_error on any failure.
ServerCertificateFiles writeServerCertificates(const QString& folder);

// Writes `folder`/unrelated-ca.pem: a CA of its own that signed none of the above, so a client
// trusting only it must refuse the server. Throws std::runtime_error on any failure.
QString writeUnrelatedCa(const QString& folder);

} // namespace halvoro::testca
