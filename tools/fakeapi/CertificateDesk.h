#pragma once

#include "core/support/JsonCodec.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace halvoro::fakeapi {

class AccountStore;

// Signs the certificate requests of boards and touch panels with the server's test CA. A device
// proves itself by enciphering the request under its key text ("pk"): a board's is its record's
// in the accounts, a panel's is the fixture's.
class CertificateDesk {
public:
    // `panels`: the fixture's list of {"uid", "pk"} of registered touch panels; throws
    // std::invalid_argument for another shape.
    explicit CertificateDesk(const Json& panels);

    // The CA that signs; set once its files are written.
    void setAuthority(QString caFile, QString caKeyFile);

    // The reply to a signing request {"uid", "data", "csr" (a board's)}: {"success": true,
    // "certificate", "fullchain", "serial", "valid_from", "valid_to"}, or {"success": false,
    // "message"} for a request that does not hold up.
    Json sign(const Json& body, const AccountStore& accounts) const;

    // The relayed request of a device {"uid", "data": {"url", "uid", "command", "parameters"}
    // enciphered under the device's key text}: the deciphered data, or none when the device
    // is unknown or the data does not decipher or names another device.
    std::optional<Json> openRelayed(const Json& body, const AccountStore& accounts) const;

    // A new access token for mutual-TLS requests; `isIssued` tells it from any other text.
    std::string issueMtlsToken();
    bool isIssued(const std::string& token) const;

private:
    // The key text of the board or panel `uid`; none when neither is known.
    std::optional<std::string> keyOf(const std::string& uid, const AccountStore& accounts,
                                     bool& isBoard) const;

    Json panels_;
    std::vector<std::string> mtlsTokens_;
    QString caFile_;
    QString caKeyFile_;
};

} // namespace halvoro::fakeapi
