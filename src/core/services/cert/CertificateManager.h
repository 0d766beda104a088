#pragma once

#include "core/support/Json.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

namespace halvoro {

class KnxDevice;
struct ApiContext;

// The answer of a signing.
struct CertificateResult {
    // The new private key (SEC 1 PEM) of a touch panel; "" for a board, which keeps its own.
    // A secret: never logged, and kept only enciphered.
    std::string privateKeyPem;
    std::string fullchainPem;
    std::string certificatePem;
    std::string serial;
    // As the server writes them.
    std::optional<std::string> validFrom;
    std::optional<std::string> validTo;

    // Names neither key nor certificate.
    std::string toString() const;
};

class CertificateException : public std::runtime_error {
public:
    explicit CertificateException(const std::string& text)
        : std::runtime_error(text), message(text) {}
    std::string message;
    std::string toString() const { return "CertificateException: " + message; }
};

// Has the server sign devices' certificate requests: a touch panel's own (with a new key pair)
// and a board's on its behalf. The device proves itself by enciphering the request under its
// key text. Answers arrive on the event loop, exactly once.
class CertificateManager {
public:
    using Outcome = std::variant<CertificateResult, CertificateException>;
    using Answer = std::function<void(Outcome)>;

    // `context` outlives the manager and the requests it starts.
    explicit CertificateManager(ApiContext& context) : context_(context) {}

    // A new key pair for this touch panel, its request signed under the registration's uid and
    // key text: the certificate with the new private key.
    void requestCertificate(const std::string& commonName, const std::string& organization,
                            Answer answer);
    // The board's own request `csr`, signed under the board's uid and key text.
    void signCSR(const std::string& csr, const KnxDevice& board, Answer answer);

    // The result of a panel's or a board's signing reply; throw CertificateException for a
    // reply that lacks what it must hold.
    static CertificateResult panelResult(const Json& reply, std::string privateKeyPem);
    static CertificateResult boardResult(const Json& reply);

    // The body of a signing request: {"uid", "data": the request enciphered under `keyText`,
    // "csr" (with `withPlainCsr`)}.
    static Json _buildSignedCsrInput(const std::string& csr, bool withPlainCsr,
                                     const std::string& keyText, const std::string& uid);

private:
    using Reply = std::function<void(std::variant<Json, CertificateException>)>;
    void _signTouchPanelCsrOnServer(const std::string& csr, Reply reply);
    void _signCsrOnServer(const std::string& csr, const KnxDevice& board, Reply reply);
    // The reply whose "success" is true; anything else fails with its "message".
    void _postSignCertificate(const Json& body, Reply reply);

    ApiContext& context_;
};

} // namespace halvoro
