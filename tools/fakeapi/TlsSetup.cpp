#include "TlsSetup.h"

#include "testca/TestCertificates.h"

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

QSslConfiguration makeServerTls(const QString& folder) {
    const testca::ServerCertificateFiles files = testca::writeServerCertificates(folder);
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
    return tls;
}

} // namespace halvoro::fakeapi
