/*
 * Answers an installer's read and write requests for this computer's panel registration while the
 * page is open. Opening connects to the panel manager's signal, whose messages arrive in
 * processCommand; a read remembers the sender, and a write decrypts the new fields, tells the
 * page, saves the record and answers. Answers go to the remembered sender, so a write with no read
 * since opening gets none. The key both ways is the serial part of the registration's uid, which
 * must therefore be set before data is decrypted.
 */
#include "core/services/TouchPanelRegistrationProtocol.h"

#include "core/link/CommunicationManager.h"
#include "core/link/LocalUDP.h"
#include "core/model/session/Auth.h"
#include "core/model/session/TouchPanelRegistration.h"
#include "core/protocol/wire/Cipher.h"
#include "core/services/TouchPanelManager.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

namespace halvoro {

namespace {

// The uid without its model code: the device's serial number.
std::optional<std::string> serialKey(const std::string& uid) {
    constexpr std::size_t modelCodeLength = TouchPanelRegistration::type.size();
    // A uid no longer than the model code leaves no serial; with a 4-character code, "ABCD12"
    // would give "12" and "ABCD" none.
    if (uid.size() <= modelCodeLength) return std::nullopt;
    return uid.substr(modelCodeLength);
}

} // namespace

// Ends the connection, whose handler holds this object's address and must not run after it is
// gone.
TouchPanelRegistrationProtocol::~TouchPanelRegistrationProtocol() {
    close();
}

void TouchPanelRegistrationProtocol::open(std::function<void()> onChanged) {
    open_ = true;
    onChanged_ = std::move(onChanged);
    registrar_.reset();
    // Drops the connection of an earlier open that had no close; otherwise each message would be
    // handled twice.
    QObject::disconnect(heard_);
    heard_ = QObject::connect(&parts_.panels, &TouchPanelManager::registrationHeard,
                              [this](const Json& message, const QHostAddress& sender) {
                                  processCommand(message, sender);
                              });
}

void TouchPanelRegistrationProtocol::close() {
    if (!open_) return;
    open_ = false;
    onChanged_ = nullptr;
    registrar_.reset();
    QObject::disconnect(heard_);
}

std::string
TouchPanelRegistrationProtocol::encryptData(const TouchPanelRegistration& registration) {
    const auto key = serialKey(registration.uid);
    if (!key) return "";
    // Just these five fields leave the computer. The key can be derived from the uid, so a field
    // added here becomes readable on the LAN.
    const Json visible{{"pk", registration.pk},
                       {"qrCode", registration.qrCode},
                       {"uid", registration.uid},
                       {"deviceCode", registration.deviceCode},
                       {"deviceId", registration.deviceId}};
    try {
        return Cipher(*key).encryptStringWithZeroPadding(visible.dump());
    } catch (const CipherError& error) {
        AppLogger::e(QStringLiteral("registration data: %1").arg(error.what()));
        return "";
    }
}

bool TouchPanelRegistrationProtocol::decryptData(TouchPanelRegistration& registration,
                                                 const std::string& data) {
    const auto key = serialKey(registration.uid);
    if (!key) return false;
    Json record;
    try {
        std::string text = Cipher(*key).decryptBase64(data);
        // The decrypted text may carry padding after the record. Cutting behind the last brace
        // turns {"pk":"a"} plus zero bytes back into plain JSON; text without a closing brace is
        // refused.
        const auto end = text.find_last_of('}');
        if (end == std::string::npos) return false;
        text.resize(end + 1);
        record = parseJsonOrDiscarded(text);
    } catch (const CipherError&) {
        return false;
    }
    if (!record.is_object()) return false;
    // Only the public fields come from the LAN; what the server signed stays as it is.
    TouchPanelRegistration incoming = registration;
    const bool complete = incoming.fill(record);
    registration.pk = incoming.pk;
    registration.qrCode = incoming.qrCode;
    registration.uid = incoming.uid;
    registration.deviceCode = incoming.deviceCode;
    registration.deviceId = incoming.deviceId;
    return complete;
}

Json TouchPanelRegistrationProtocol::answerFor(const TouchPanelRegistration& registration,
                                               int command) {
    return Json{{"uid", registration.uid},
                {"type", TouchPanelRegistration::type},
                {"firmware", registration.deviceCode},
                {"result", 0},
                {"command", command},
                {"data", encryptData(registration)}};
}

void TouchPanelRegistrationProtocol::processCommand(const Json& message,
                                                    const QHostAddress& sender) {
    if (!open_) return;
    const Json* command = message.is_object() ? json::find(message, "command") : nullptr;
    if (!command || !command->is_number_integer()) return;
    TouchPanelRegistration& registration = parts_.auth.registration;
    switch (command->get<int>()) {
    case kReadCommand:
        registrar_ = sender;
        return answer(kReadCommand);
    case kWriteCommand: {
        const Json* uid = json::find(message, "uid");
        const Json* data = json::find(message, "data");
        if (!uid || !uid->is_string() || !data || !data->is_string()) return;
        // Must come before decryptData, which derives its key from this uid.
        registration.uid = uid->get<std::string>();
        if (!decryptData(registration, data->get<std::string>()))
            AppLogger::e(QStringLiteral("registration write: the data does not read whole"));
        // The page hears first, with the new values already in the registration but not yet saved.
        if (onChanged_) onChanged_();
        registration.saveConfigFile(parts_.secrets);
        return answer(kWriteCommand);
    }
    default:
        return;
    }
}

void TouchPanelRegistrationProtocol::answer(int command) {
    LocalUDP* udp = parts_.boards.localUDP();
    if (!registrar_ || !udp) return;
    const std::string text = answerFor(parts_.auth.registration, command).dump();
    udp->sendToIp(QByteArray::fromStdString(text), *registrar_);
}

} // namespace halvoro
