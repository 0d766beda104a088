/*
 * Gets certificates from the server, either for a key pair made here for the touch panel or for a
 * request that a board supplies. Both ways build an enciphered body in `_buildSignedCsrInput` and
 * send it through `_postSignCertificate`, which reduces whatever comes back to the reply's JSON or
 * a `CertificateException`. The callback handed along then turns that JSON into a
 * `CertificateResult` with `panelResult` or `boardResult`. No state is kept between requests: what
 * the later step needs, such as the new private key, travels inside the callback.
 */
#include "core/services/cert/CertificateManager.h"

#include "core/model/board/KnxDevice.h"
#include "core/model/session/Auth.h"
#include "core/protocol/wire/Cipher.h"
#include "core/services/api/ApiManager.h"
#include "core/services/cert/EcdsaCsrGenerator.h"
#include "core/support/JsonCodec.h"

namespace halvoro {
namespace {

// The server's reason when it names none.
const char* const kUnknownError = "خطای ناشناخته";
// The command the enciphered request names.
constexpr int kSignCommand = 100;

// The reference points into `reply`, so copy the text before the reply goes. An absent key, null
// or a number throws; an empty string passes.
const std::string& requiredText(const Json& reply, const char* key) {
    const auto found = reply.find(key);
    if (found == reply.end() || !found->is_string())
        throw CertificateException(std::string("the reply has no \"") + key + "\" text");
    return found->get_ref<const std::string&>();
}

// Absent and null both read as none. A value of another type is kept as its JSON text, so the
// number 17 becomes "17".
std::optional<std::string> optionalText(const Json& reply, const char* key) {
    const auto found = reply.find(key);
    if (found == reply.end() || found->is_null()) return std::nullopt;
    return found->is_string() ? found->get<std::string>() : found->dump();
}

} // namespace

std::string CertificateResult::toString() const {
    return "CertificateResult(serial: " + serial + ", validFrom: " + validFrom.value_or("null") +
           ", validTo: " + validTo.value_or("null") + ")";
}

// Only the request goes to the server. The private key waits as PEM in the callback and is joined
// to the certificate when the reply is read.
void CertificateManager::requestCertificate(const std::string& commonName,
                                            const std::string& organization, Answer answer) {
    std::string csr;
    std::string privateKeyPem;
    // The generator reports failures as `std::runtime_error`. They are answered with the same
    // text, and nothing is sent.
    try {
        const EcKeyPair pair = EcKeyPair::generate();
        csr = EcdsaCsrGenerator::generateCSR(commonName, pair, organization);
        privateKeyPem = pair.privateKeyPem();
    } catch (const std::runtime_error& error) {
        answer(CertificateException(error.what()));
        return;
    }
    _signTouchPanelCsrOnServer(
        csr, [answer = std::move(answer), key = std::move(privateKeyPem)](auto reply) {
            // The error has to be taken out first: `std::get<Json>` on it would throw
            // `std::bad_variant_access`, which the catch below does not take.
            if (auto* error = std::get_if<CertificateException>(&reply)) return answer(*error);
            try {
                answer(panelResult(std::get<Json>(reply), key));
            } catch (const CertificateException& error) {
                answer(error);
            }
        });
}

void CertificateManager::signCSR(const std::string& csr, const KnxDevice& board, Answer answer) {
    _signCsrOnServer(csr, board, [answer = std::move(answer)](auto reply) {
        if (auto* error = std::get_if<CertificateException>(&reply)) return answer(*error);
        try {
            answer(boardResult(std::get<Json>(reply)));
        } catch (const CertificateException& error) {
            answer(error);
        }
    });
}

// Stricter than `boardResult`: certificate, chain and serial must all be text. A reply with
// "serial": 12 throws here, while a board's result would hold "12".
CertificateResult CertificateManager::panelResult(const Json& reply, std::string privateKeyPem) {
    CertificateResult result;
    result.privateKeyPem = std::move(privateKeyPem);
    result.certificatePem = requiredText(reply, "certificate");
    result.fullchainPem = requiredText(reply, "fullchain");
    result.serial = requiredText(reply, "serial");
    result.validFrom = optionalText(reply, "valid_from");
    result.validTo = optionalText(reply, "valid_to");
    return result;
}

// Only the certificate is required. `privateKeyPem` stays empty because no key was made here.
CertificateResult CertificateManager::boardResult(const Json& reply) {
    CertificateResult result;
    result.certificatePem = requiredText(reply, "certificate");
    result.serial = optionalText(reply, "serial").value_or("");
    result.validFrom = optionalText(reply, "valid_from");
    result.validTo = optionalText(reply, "valid_to");
    const auto chain = optionalText(reply, "fullchain");
    // An absent, null or empty chain falls back to the certificate alone, so `fullchainPem` is not
    // left empty while there is a certificate.
    result.fullchainPem = chain && !chain->empty() ? *chain : result.certificatePem;
    return result;
}

// The uid stands both in the enciphered text and in plain beside it; the request stands twice in
// the enciphered text, under "parameters" and at the top level.
Json CertificateManager::_buildSignedCsrInput(const std::string& csr, bool withPlainCsr,
                                              const std::string& keyText, const std::string& uid) {
    const Json inner = {{"url", "api/signCertificate"},
                        {"uid", uid},
                        {"command", kSignCommand},
                        {"parameters", {{"csr", csr}}},
                        {"csr", csr}};
    std::string data;
    try {
        data = Cipher(keyText).encryptStringForServer(inner.dump());
    } catch (const CipherError&) {
        // An unusable key sends no data: the server refuses the request.
    }
    Json body = {{"uid", uid}, {"data", data}};
    // A board's request is also sent readable; the touch panel's travels only inside "data".
    if (withPlainCsr) body["csr"] = csr;
    return body;
}

void CertificateManager::_signTouchPanelCsrOnServer(const std::string& csr, Reply reply) {
    const Auth& auth = context_.auth;
    _postSignCertificate(
        _buildSignedCsrInput(csr, false, auth.registration.pk, auth.registration.uid),
        std::move(reply));
}

void CertificateManager::_signCsrOnServer(const std::string& csr, const KnxDevice& board,
                                          Reply reply) {
    _postSignCertificate(_buildSignedCsrInput(csr, true, board.pk, board.uid), std::move(reply));
}

void CertificateManager::_postSignCertificate(const Json& body, Reply reply) {
    ApiManager(context_, Urls::certificateSign, true, body)
        .connect(
            [reply = std::move(reply)](std::optional<QByteArray> answer) {
                // No answer at all (transport, status) reads as no JSON.
                const Json json = parseJsonOrDiscarded(answer ? answer->toStdString() : "");
                // Arrays and bare values stop here too. The `value` call below throws on anything
                // but an object.
                if (!json.is_object())
                    return reply(CertificateException("the reply does not read as JSON"));
                // Only the JSON boolean passes: 1, "true" or a missing "success" counts as a
                // refusal.
                if (json.value("success", Json()) == true) return reply(json);
                const auto message = json.find("message");
                // {"success": false, "message": "x"} fails with "x"; a message that is absent or
                // not text gives `kUnknownError`.
                reply(CertificateException(message != json.end() && message->is_string()
                                               ? message->get<std::string>()
                                               : kUnknownError));
            },
            true);
}

} // namespace halvoro
