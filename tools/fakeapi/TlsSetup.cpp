#include "TlsSetup.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>

#include <stdexcept>

namespace halvoro::fakeapi {
namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

} // namespace

ServerTls makeServerTls(const QString& folder) {
    // Kept across starts on one folder: a client that trusts the CA reaches the server again.
    const testca::ServerCertificateFiles files = testca::keepServerCertificates(folder);
    const QSslCertificate server(readAll(files.certFile), QSsl::Pem);
    const QSslCertificate authority(readAll(files.caFile), QSsl::Pem);
    const QSslKey key(readAll(files.keyFile), QSsl::Ec, QSsl::Pem);
    if (server.isNull() || authority.isNull() || key.isNull())
        throw std::runtime_error("the certificates written to " + folder.toStdString() +
                                 " do not read back");
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificateChain({server, authority});
    tls.setPrivateKey(key);
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    QSslConfiguration mutual = tls;
    // Only the test CA vouches for clients; the handshake fails without such a certificate.
    mutual.setCaCertificates({authority});
    mutual.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return {tls, mutual, files};
}

} // namespace halvoro::fakeapi
