/*
 * Answers devices whose proof is that they can encipher under their own key text. Signing and
 * opening a relayed request share one path: the outer "uid" selects the key text, the data is
 * deciphered with it, and the "uid" inside must match the one outside. Boards are looked up in the
 * account store at each call, panels in the list the constructor checked. A failed step throws
 * Refused, which signing turns into a message and the relayed path into an empty result. Signing
 * uses the CA files, so setAuthority has to come before it; issued tokens live in memory.
 */
#include "CertificateDesk.h"

#include "AccountStore.h"
#include "core/protocol/wire/Cipher.h"
#include "testca/TestCertificates.h"

#include <algorithm>
#include <stdexcept>

namespace halvoro::fakeapi {
namespace {

// A refusal the client shows as the reason.
struct Refused {
    std::string message;
};

// Returns a reference into `object`, so the object must outlive its use; passing a temporary would
// leave it dangling. A missing member and one that is not text are refused alike.
const std::string& textMember(const Json& object, const char* key, const char* refusal) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) throw Refused{refusal};
    return found->get_ref<const std::string&>();
}

// The enciphered request: zero-padded JSON text under the device's key.
Json decipheredData(const std::string& data, const std::string& keyText) {
    std::string plain;
    try {
        plain = Cipher(keyText).decryptBase64(data);
    } catch (const CipherError&) {
        // A cipher failure gets the same message as a text that deciphers to something other than
        // a JSON object, so the reply does not tell the two apart.
        throw Refused{"The data does not decipher."};
    }
    // The padding starts at the first zero byte. JSON text holds no raw zero byte, so nothing of
    // the request is lost: seven characters followed by nine zeros shrink back to seven.
    if (const auto end = plain.find('\0'); end != std::string::npos) plain.resize(end);
    Json inner = parseJsonOrDiscarded(plain);
    if (!inner.is_object()) throw Refused{"The data does not decipher."};
    return inner;
}

} // namespace

CertificateDesk::CertificateDesk(const Json& panels) : panels_(panels) {
    // The shape is checked once here so that keyOf can read "uid" and "pk" without checks.
    // is_object() is tested first because value() throws on other kinds of JSON.
    if (!panels_.is_array()) throw std::invalid_argument("\"panels\" is not a list");
    for (const Json& panel : panels_)
        if (!panel.is_object() || !panel.value("uid", Json()).is_string() ||
            !panel.value("pk", Json()).is_string())
            throw std::invalid_argument("a panel needs a \"uid\" and a \"pk\" text");
}

void CertificateDesk::setAuthority(QString caFile, QString caKeyFile) {
    caFile_ = std::move(caFile);
    caKeyFile_ = std::move(caKeyFile);
}

std::optional<std::string>
CertificateDesk::keyOf(const std::string& uid, const AccountStore& accounts, bool& isBoard) const {
    // The accounts are asked first, so a uid known in both places counts as a board, and `isBoard`
    // then makes the signing ask for the plain csr.
    if (const Json* board = accounts.findDevice(uid)) {
        isBoard = true;
        return board->value("pk", std::string());
    }
    isBoard = false;
    for (const Json& panel : panels_)
        if (panel["uid"] == uid) return panel["pk"].get<std::string>();
    return std::nullopt;
}

Json CertificateDesk::sign(const Json& body, const AccountStore& accounts) const {
    try {
        if (!body.is_object()) throw Refused{"The request is not a JSON object."};
        const std::string& uid = textMember(body, "uid", "The uid field is required.");
        bool isBoard = false;
        const auto keyText = keyOf(uid, accounts, isBoard);
        if (!keyText) throw Refused{"Unknown device."};
        const Json inner =
            decipheredData(textMember(body, "data", "The data field is required."), *keyText);
        // Ties the enciphered data to the device named outside. Data without a "uid" reads as
        // null, which equals no text, and is refused.
        if (inner.value("uid", Json()) != uid) throw Refused{"The data names another device."};
        const std::string& csr = textMember(inner, "csr", "The csr field is required.");
        // A board sends its csr in plain as well, and the two texts must be identical. For a panel
        // a plain csr is not looked at.
        if (isBoard && textMember(body, "csr", "The csr field is required.") != csr)
            throw Refused{"The plain csr differs from the enciphered one."};
        // The csr that gets signed is the deciphered one.
        const testca::IssuedCertificate issued =
            testca::signRequest(caFile_, caKeyFile_, QByteArray::fromStdString(csr));
        return {{"success", true},
                {"certificate", issued.certificatePem.toStdString()},
                {"fullchain", issued.fullchainPem.toStdString()},
                {"serial", issued.serial.toStdString()},
                {"valid_from", issued.validFrom.toStdString()},
                {"valid_to", issued.validTo.toStdString()}};
    } catch (const Refused& refused) {
        return {{"success", false}, {"message", refused.message}};
    } catch (const std::invalid_argument&) {
        return {{"success", false}, {"message", "The certificate signing request is invalid."}};
    }
}

std::optional<Json> CertificateDesk::openRelayed(const Json& body,
                                                 const AccountStore& accounts) const {
    try {
        if (!body.is_object()) return std::nullopt;
        const std::string& uid = textMember(body, "uid", "");
        bool isBoard = false;
        const auto keyText = keyOf(uid, accounts, isBoard);
        if (!keyText) return std::nullopt;
        Json inner = decipheredData(textMember(body, "data", ""), *keyText);
        if (inner.value("uid", Json()) != uid) return std::nullopt;
        return inner;
    } catch (const Refused&) {
        // The caller learns only that the request did not open; the reason in Refused is dropped,
        // which is why the calls above pass no text for it.
        return std::nullopt;
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

std::string CertificateDesk::issueMtlsToken() {
    // Tokens are kept in full for as long as the desk lives; there is no expiry or removal.
    mtlsTokens_.push_back(randomText(40, "abcdefghijklmnopqrstuvwxyz0123456789"));
    return mtlsTokens_.back();
}

bool CertificateDesk::isIssued(const std::string& token) const {
    return std::find(mtlsTokens_.begin(), mtlsTokens_.end(), token) != mtlsTokens_.end();
}

} // namespace halvoro::fakeapi
