#include "core/services/api/MyHttpOverrides.h"

#include "core/support/AppLogger.h"
#include "core/support/AppSettings.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>

namespace halvoro {

namespace {

QSslConfiguration trustedTls(const QString& extraCaFile) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (extraCaFile.isEmpty()) return tls;
    const QList<QSslCertificate> extra = QSslCertificate::fromPath(extraCaFile, QSsl::Pem);
    if (extra.isEmpty()) {
        // Trusting less, never more: the system's roots still apply.
        AppLogger::e(QStringLiteral("API CA file %1 holds no certificate").arg(extraCaFile));
        return tls;
    }
    tls.addCaCertificates(extra);
    return tls;
}

} // namespace

MyHttpOverrides::MyHttpOverrides(const AppSettings& settings)
    : extraCaFile_(settings.apiCaFile), timeoutMs_(settings.requestTimeoutMs) {
    // Replies come back whatever their status: the client reads the status itself.
    network_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

MyHttpOverrides::~MyHttpOverrides() {
    for (QNetworkReply* reply : network_.findChildren<QNetworkReply*>()) {
        reply->disconnect();
        reply->abort();
    }
}

QSslConfiguration MyHttpOverrides::tlsConfiguration() const {
    if (!tls_) tls_ = trustedTls(extraCaFile_);
    return *tls_;
}

QNetworkRequest MyHttpOverrides::prepared(QNetworkRequest request) const {
    request.setSslConfiguration(tlsConfiguration());
    // A server that sends nothing for this long fails the request instead of holding it.
    request.setTransferTimeout(timeoutMs_);
    // A redirect keeps the request's headers: a token goes to its own origin and nowhere else.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         request.hasRawHeader("Authorization")
                             ? QNetworkRequest::SameOriginRedirectPolicy
                             : QNetworkRequest::NoLessSafeRedirectPolicy);
    return request;
}

} // namespace halvoro
