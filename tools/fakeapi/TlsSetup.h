#pragma once

#include <QSslConfiguration>
#include <QString>

namespace halvoro::fakeapi {

// Writes a throw-away CA ("ca.pem") and a server certificate for "localhost" and 127.0.0.1
// signed by it into `folder`, and answers the server's TLS configuration with them. Throws
// std::runtime_error when they cannot be made or read back.
QSslConfiguration makeServerTls(const QString& folder);

} // namespace halvoro::fakeapi
