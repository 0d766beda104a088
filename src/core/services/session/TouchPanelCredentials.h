#pragma once

#include "core/support/Json.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace halvoro {

class CertificateManager;
class SecureValues;
class TouchPanelRegistration;
struct ApiContext;

// A wall panel's credentials for the server: its certificate, signed for a new key pair, and
// the access token it presents over mutual TLS. Both are kept in the session's registration,
// which is stored enciphered after every change.
class TouchPanelCredentials {
public:
    using Result = std::function<void(bool ok)>;

    TouchPanelCredentials(ApiContext& context, CertificateManager& certificates,
                          SecureValues& secrets);
    TouchPanelCredentials(const TouchPanelCredentials&) = delete;
    TouchPanelCredentials& operator=(const TouchPanelCredentials&) = delete;

    // A certificate for the registration's board id and uid, then an access token. A certificate
    // that does not come signs the session out and answers false; a token that does not come is
    // only logged.
    void requestTouchPanelCertificate(Result result);
    // An access token over mutual TLS; stored and saved when the server gives one. Answers true
    // when the registration now holds a token.
    void getMtlsToken(Result result);
    // Forgets the token and asks for a new one: true when one came. The HTTP client asks after a
    // 401 over mutual TLS.
    void refreshMtlsToken(Result result);

    // {"uid", "data": the relay form of the token request enciphered under the panel's key text}.
    static Json buildGetTokenBody(const TouchPanelRegistration& registration);

private:
    void postTokenRequest(Result result);

    ApiContext& context_;
    CertificateManager& certificates_;
    SecureValues& secrets_;
    // Answers that arrive after this object is gone are dropped.
    std::shared_ptr<TouchPanelCredentials*> self_;
};

} // namespace halvoro
