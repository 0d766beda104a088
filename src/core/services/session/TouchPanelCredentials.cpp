/*
 * Obtains a wall panel's certificate and the access token that depends on it, and keeps both in
 * the session's registration. The certificate request comes first, because the token is asked for
 * over a client built from the registration's private key and certificate. First requests and
 * refreshes share one posting routine, which checks the reply, stores the token and saves the
 * registration. Callbacks hold only a weak pointer to this object, so an answer that comes after
 * its end touches nothing and reports no result.
 */
#include "core/services/session/TouchPanelCredentials.h"

#include "core/model/session/Auth.h"
#include "core/model/store/SecureValues.h"
#include "core/protocol/wire/Cipher.h"
#include "core/services/api/ApiManager.h"
#include "core/services/cert/CertificateManager.h"
#include "core/services/cert/MTLSHttpClient.h"
#include "core/support/AppLogger.h"
#include "core/support/AppSettings.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <QUrl>

namespace halvoro {

namespace {

constexpr const char* kTokenPath = "api/mtls/getToken";
constexpr int kTouchPanelCredentialsRelayCommand = 100;

// Covers the whole 2xx range, so 204 passes here and then fails later if it carries no token.
bool isSuccess(int status) {
    return status >= 200 && status <= 299;
}

} // namespace

TouchPanelCredentials::TouchPanelCredentials(ApiContext& context, CertificateManager& certificates,
                                             SecureValues& secrets)
    : context_(context), certificates_(certificates), secrets_(secrets),
      self_(std::make_shared<TouchPanelCredentials*>(this)) {}

Json TouchPanelCredentials::buildGetTokenBody(const TouchPanelRegistration& registration) {
    // The inner object names the path without the board id; the id appears only in the address
    // that postTokenRequest builds.
    const Json inner{{"url", kTokenPath},
                     {"uid", registration.uid},
                     {"command", kTouchPanelCredentialsRelayCommand},
                     {"parameters", {{"hi", "hello"}}}};
    std::string data;
    try {
        // The uid also travels in the clear beside the enciphered text, while the rest of the
        // request is only inside "data". A cipher that throws is logged here and the exception
        // does not reach the caller.
        data = Cipher(registration.pk).encryptStringForServer(inner.dump());
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("token request body: %1").arg(error.what()));
    }
    return Json{{"uid", registration.uid}, {"data", data}};
}

void TouchPanelCredentials::requestTouchPanelCertificate(Result result) {
    const TouchPanelRegistration& registration = context_.auth.registration;
    std::weak_ptr<TouchPanelCredentials*> weak = self_;
    certificates_.requestCertificate(
        std::to_string(registration.deviceId), registration.uid,
        [weak, result](CertificateManager::Outcome outcome) {
            const auto self = weak.lock();
            // Must come before any use of the object, since the certificate may arrive after it
            // has been destroyed.
            if (!self) return;
            TouchPanelCredentials& credentials = **self;
            if (const auto* error = std::get_if<CertificateException>(&outcome)) {
                AppLogger::e(QStringLiteral("touch-panel certificate: %1")
                                 .arg(QString::fromStdString(error->toString())));
                // Without a certificate no token can be requested, so the session ends before the
                // caller hears false.
                credentials.context_.auth.logout();
                return result(false);
            }
            const auto& signed_ = std::get<CertificateResult>(outcome);
            AppLogger::i(QStringLiteral("touch-panel certificate: %1")
                             .arg(QString::fromStdString(signed_.toString())));
            TouchPanelRegistration& panel = credentials.context_.auth.registration;
            // Key and certificate belong together and are replaced in one go, before getMtlsToken
            // reads them to build its client.
            panel.privateKeyPem = signed_.privateKeyPem;
            panel.certificatePem = signed_.certificatePem;
            panel.certificateFullchainPem = signed_.fullchainPem;
            panel.certificateSerial = signed_.serial;
            // The token's own outcome is dropped on purpose: the caller hears true once the
            // certificate is there, but only after the token request has finished.
            credentials.getMtlsToken([result](bool) { result(true); });
        });
}

void TouchPanelCredentials::getMtlsToken(Result result) {
    // Unlike a refresh, this neither checks for a certificate nor clears the old token, which
    // stays until a new one replaces it.
    postTokenRequest(std::move(result));
}

void TouchPanelCredentials::refreshMtlsToken(Result result) {
    TouchPanelRegistration& registration = context_.auth.registration;
    // Checked before the token is cleared, so a refused refresh leaves the present token in place.
    // A board id must be above 0, as it becomes part of the address.
    if (!registration.hasCertificate() || registration.deviceId <= 0) {
        AppLogger::e(QStringLiteral("mTLS token refresh: no certificate or board id"));
        return result(false);
    }
    // From here the old token is gone even if the request fails; the caller then hears false.
    registration.clearMtlsToken();
    postTokenRequest(std::move(result));
}

void TouchPanelCredentials::postTokenRequest(Result result) {
    const TouchPanelRegistration& registration = context_.auth.registration;
    auto client = std::make_shared<MTLSHttpClient>(context_.http, registration.privateKeyPem,
                                                   registration.certificatePem);
    // For board id 42 the address ends in "/api/mtls/getToken/42". The scheme is set to https
    // afterwards, whatever the configured server address begins with.
    QUrl url(context_.settings.mtlsApiServer + QLatin1Char('/') + QLatin1String(kTokenPath) +
             QLatin1Char('/') + QString::number(registration.deviceId));
    url.setScheme(QStringLiteral("https"));
    std::weak_ptr<TouchPanelCredentials*> weak = self_;
    // The client lives until its answer has run; then it is closed.
    client->post(url, buildGetTokenBody(registration).dump(), {{"Accept", "application/json"}},
                 [weak, client, result](MTLSHttpClient::Outcome outcome) {
                     // Closed first, so that it happens on every path below, including the one
                     // where this object is already gone.
                     client->close();
                     const auto self = weak.lock();
                     if (!self) return;
                     TouchPanelCredentials& credentials = **self;
                     if (const auto* error = std::get_if<MTLSException>(&outcome)) {
                         AppLogger::e(QString::fromStdString(error->toString()));
                         return result(false);
                     }
                     const auto& response = std::get<MTLSResponse>(outcome);
                     if (!isSuccess(response.statusCode)) {
                         AppLogger::e(QStringLiteral("mTLS token request answered %1%2")
                                          .arg(response.statusCode)
                                          .arg(response.statusCode == 401
                                                   ? QStringLiteral(": certificate not valid")
                                                   : QString()));
                         return result(false);
                     }
                     const Json reply = response.jsonBody();
                     // The type is checked before the lookup and again on the value, so a reply
                     // that is not an object, or a token that is not text, ends as a logged
                     // failure rather than an exception.
                     const Json* token =
                         reply.is_object() ? json::find(reply, "access_token") : nullptr;
                     if (!token || !token->is_string()) {
                         AppLogger::e(QStringLiteral("mTLS token reply without access_token"));
                         return result(false);
                     }
                     TouchPanelRegistration& panel = credentials.context_.auth.registration;
                     // The token is set before the save, so the stored registration includes it,
                     // and the caller hears true only after both.
                     panel.mtlsToken = token->get<std::string>();
                     panel.saveConfigFile(credentials.secrets_);
                     result(true);
                 });
}

} // namespace halvoro
