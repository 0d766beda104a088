#pragma once

#include <QString>

namespace halvoro::testca {

// The PEM files of a throw-away certificate authority and of a server certificate it signed.
struct ServerCertificateFiles {
    QString caFile;    // ca.pem
    QString certFile;  // server.pem
    QString keyFile;   // server.key, unencrypted
    QString caKeyFile; // ca.key, unencrypted: the CA signs devices' requests with it
};

// A certificate the CA issued for a signing request.
struct IssuedCertificate {
    QByteArray certificatePem;
    // The certificate followed by the CA's.
    QByteArray fullchainPem;
    // Upper-case hexadecimal.
    QString serial;
    // "yyyy-MM-dd HH:mm:ss", UTC.
    QString validFrom;
    QString validTo;
};

// Writes into `folder` a new self-signed CA and, signed by it, a server certificate for
// "localhost" and 127.0.0.1 with its key; P-256 keys, valid from an hour ago for a day.
// Throws std::runtime_error on any failure.
ServerCertificateFiles writeServerCertificates(const QString& folder);
// The certificates already in `folder` while the server's stays valid for another hour, so
// that clients which trust its CA keep trusting a server started again; new ones otherwise.
ServerCertificateFiles keepServerCertificates(const QString& folder);

// Issues a client certificate, valid from an hour ago for a day, for the PKCS#10 request
// `requestPem` with the request's own subject and key, signed by the CA of `caFile` and
// `caKeyFile`. Throws std::invalid_argument for a request that does not read or whose signature
// does not verify, std::runtime_error for any other failure.
IssuedCertificate signRequest(const QString& caFile, const QString& caKeyFile,
                              const QByteArray& requestPem);

// Writes `folder`/unrelated-ca.pem: a CA of its own that signed none of the above, so a client
// trusting only it must refuse the server. Throws std::runtime_error on any failure.
QString writeUnrelatedCa(const QString& folder);

} // namespace halvoro::testca
