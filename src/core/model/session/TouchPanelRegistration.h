#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace halvoro {

class SecureValues;

// This computer's identity as a wall touch panel: its uid and key text, the board id the server
// knows it by, its certificate and its mutual-TLS access token. The session holds the one
// registration.
class TouchPanelRegistration {
public:
    // The panel's model code; never changes.
    static constexpr std::string_view type = "HV-AND01";
    static constexpr std::size_t kPkLength = 16;

    // The model code followed by the device's serial number; "" when unknown.
    std::string uid;
    // The device's serial number, used in the registration link.
    std::string qrCode;
    // The key text of the panel's relay and certificate requests.
    std::string pk;
    std::int64_t deviceCode = 1;
    // The panel's board id on the server; above 0 once registered.
    std::int64_t deviceId = 0;
    // Secrets: kept only in the enciphered store, never logged.
    std::string privateKeyPem;
    std::string certificatePem;
    std::string certificateFullchainPem;
    std::string certificateSerial;
    std::string mtlsToken;

    bool hasCertificate() const { return !certificatePem.empty() && !privateKeyPem.empty(); }
    bool hasMtlsToken() const { return !mtlsToken.empty(); }
    bool needsTokenRefresh() const { return deviceId > 0 && hasCertificate() && !hasMtlsToken(); }
    void clearMtlsToken() { mtlsToken.clear(); }
    // Every field back to its default.
    void clearAll() { *this = TouchPanelRegistration(); }

    // A new identity from the device's serial number, made usable (`usableSerial`): an empty
    // serial leaves no uid.
    void setUid(const std::string& serial);
    // The serial as the identity needs it: the registration data is enciphered under it, so it
    // must be an AES key text (16, 24 or 32 bytes). Such a serial stays as it is; a machine GUID
    // gives its 32 hexadecimal digits; any other, the first 32 hexadecimal digits of its SHA-256.
    static std::string usableSerial(std::string_view serial);
    // 16 letters and digits from the system's cryptographic random source.
    static std::string generatePK();
    // The registration link shown as a QR code: "https://" + `host` + "/deviceRegister/" + qrCode.
    std::string generateQr(std::string_view host) const;

    // The record's fields: {"pk", "qrCode", "uid", "deviceCode", "deviceId", "privateKeyPem",
    // "certificatePem", "certificateFullchainPem", "certificateSerial", "mtlsToken"}.
    Json toJson() const;
    // Fills the fields in that order; "pk", "qrCode" and "uid" must be texts and "deviceCode" an
    // integer, the rest may be missing. Stops at the first field that does not read: the fields
    // before it keep their new values. False when it stopped early.
    bool fill(const Json& record);

    // Loads the stored registration, or makes a new identity from `serial` when none is stored
    // or it does not decipher (the new one is stored only at the next save).
    void read(const SecureValues& secrets, const std::function<std::string()>& serial);
    // Stores the registration enciphered under the installation's key; false (logged) on failure.
    bool saveConfigFile(SecureValues& secrets) const;
};

} // namespace halvoro
