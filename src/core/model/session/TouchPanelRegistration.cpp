/*
 * Makes, loads and stores the identity this computer shows as a wall panel. Reading prefers the
 * stored configuration and falls back to a new identity derived from the device serial. Making an
 * identity normalises the serial, builds the uid and registration code from it and draws a fresh
 * key text. Nothing made here lasts beyond the run until saveConfigFile is called.
 */
#include "core/model/session/TouchPanelRegistration.h"

#include "core/model/store/SecureValues.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonCodec.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <cctype>

namespace halvoro {

std::string TouchPanelRegistration::usableSerial(std::string_view serial) {
    // Length is tested before content, so a 32-byte serial is kept even if it holds characters
    // that are not hexadecimal.
    if (serial.size() == 16 || serial.size() == 24 || serial.size() == 32)
        return std::string(serial);
    QByteArray hexDigits;
    // A GUID of 36 characters loses its 4 hyphens and leaves 32 digits. The cast matters because
    // isxdigit is undefined for negative char values.
    for (const char c : serial)
        if (std::isxdigit(static_cast<unsigned char>(c))) hexDigits += c;
    if (hexDigits.size() == 32) return hexDigits.toStdString();
    // The same serial gives the same digest, so the derived identity is repeatable; 32 of the 64
    // hexadecimal digits are kept.
    const QByteArray digest = QCryptographicHash::hash(
        QByteArray(serial.data(), qsizetype(serial.size())), QCryptographicHash::Sha256);
    return digest.toHex().first(32).toStdString();
}

void TouchPanelRegistration::setUid(const std::string& serial) {
    if (serial.empty()) {
        AppLogger::e(QStringLiteral("touch panel: no device serial number; no uid"));
        uid.clear();
        return;
    }
    const std::string usable = usableSerial(serial);
    // A 32-character serial gives a uid of 8 + 32 = 40 characters, while `qrCode` holds the serial
    // part alone.
    uid = std::string(type) + usable;
    qrCode = usable;
    pk = generatePK();
    AppLogger::i(QStringLiteral("touch panel identity made from the device serial number"));
}

std::string TouchPanelRegistration::generatePK() {
    static constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string key(kPkLength, ' ');
    // The bound is exclusive, so the index stays within 0 to 61 for the 62 characters.
    for (char& each : key)
        each = alphabet[QRandomGenerator::system()->bounded(quint32(alphabet.size()))];
    return key;
}

std::string TouchPanelRegistration::generateQr(std::string_view host) const {
    return "https://" + std::string(host) + "/deviceRegister/" + qrCode;
}

// These keys must match the ones `fill` looks up, or a saved registration would not load again.
Json TouchPanelRegistration::toJson() const {
    return Json{{"pk", pk},
                {"qrCode", qrCode},
                {"uid", uid},
                {"deviceCode", deviceCode},
                {"deviceId", deviceId},
                {"privateKeyPem", privateKeyPem},
                {"certificatePem", certificatePem},
                {"certificateFullchainPem", certificateFullchainPem},
                {"certificateSerial", certificateSerial},
                {"mtlsToken", mtlsToken}};
}

bool TouchPanelRegistration::fill(const Json& record) {
    if (!record.is_object()) return false;
    // A missing optional field is reset so that no value from an earlier identity survives. A
    // field that is present with another type, null included, fails even when optional.
    const auto text = [&record](const char* key, std::string& field, bool required) {
        const auto found = record.find(key);
        if (found == record.end()) {
            if (required) return false;
            field.clear();
            return true;
        }
        if (!found->is_string()) return false;
        field = found->get<std::string>();
        return true;
    };
    const auto integer = [&record](const char* key, std::int64_t& field, bool required) {
        const auto found = record.find(key);
        if (found == record.end()) {
            if (required) return false;
            field = 0;
            return true;
        }
        // A number written with a fraction, such as 5.0, is not accepted as an integer.
        if (!found->is_number_integer()) return false;
        field = found->get<std::int64_t>();
        return true;
    };
    // The && chain stops at the first failure, so the order of the calls decides which fields have
    // already changed.
    return text("pk", pk, true) && text("qrCode", qrCode, true) && text("uid", uid, true) &&
           integer("deviceCode", deviceCode, true) && integer("deviceId", deviceId, false) &&
           text("privateKeyPem", privateKeyPem, false) &&
           text("certificatePem", certificatePem, false) &&
           text("certificateFullchainPem", certificateFullchainPem, false) &&
           text("certificateSerial", certificateSerial, false) &&
           text("mtlsToken", mtlsToken, false);
}

void TouchPanelRegistration::read(const SecureValues& secrets,
                                  const std::function<std::string()>& serial) {
    // Returns before `setUid`, which would replace the stored uid and key text with new ones; the
    // serial is not even asked for.
    if (const auto stored = secrets.readTouchPanelConfig()) {
        if (!fill(parseJsonOrDiscarded(*stored)))
            AppLogger::e(QStringLiteral("Error reading TouchPanel config: a field does not read"));
        AppLogger::i(QStringLiteral("TouchPanel config loaded from StorageManager"));
        return;
    }
    AppLogger::i(QStringLiteral("No TouchPanel config found"));
    // An empty std::function would throw when called, so it is treated as an unknown serial.
    setUid(serial ? serial() : std::string());
}

bool TouchPanelRegistration::saveConfigFile(SecureValues& secrets) const {
    const bool saved = secrets.writeTouchPanelConfig(toJson().dump());
    AppLogger::i(saved ? QStringLiteral("TouchPanel config saved to StorageManager")
                       : QStringLiteral("Failed to save TouchPanel config to StorageManager"));
    return saved;
}

} // namespace halvoro
