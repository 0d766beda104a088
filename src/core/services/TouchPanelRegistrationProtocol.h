#pragma once

#include "core/support/Json.h"

#include <QHostAddress>
#include <QMetaObject>

#include <functional>
#include <optional>
#include <string>

namespace halvoro {

class Auth;
class CommunicationManager;
class SecureValues;
class TouchPanelManager;
class TouchPanelRegistration;

// How an installer's program on the LAN reads and writes this computer's wall-panel
// registration while the registration page is open. A read names the address answers go to; a
// write gives the panel its uid, key text and board id. What travels is enciphered under the
// panel's serial, which the panel's uid shows in clear, so it carries only what any LAN peer
// may see: never the panel's private key, certificate or token.
class TouchPanelRegistrationProtocol {
public:
    struct Parts {
        Auth& auth;
        SecureValues& secrets;
        // Its UDP transport sends the answers.
        CommunicationManager& boards;
        // Hands the registration messages over while the page is open.
        TouchPanelManager& panels;
    };
    static constexpr int kReadCommand = 2;
    static constexpr int kWriteCommand = 1;

    explicit TouchPanelRegistrationProtocol(Parts parts) : parts_(parts) {}
    ~TouchPanelRegistrationProtocol();
    TouchPanelRegistrationProtocol(const TouchPanelRegistrationProtocol&) = delete;
    TouchPanelRegistrationProtocol& operator=(const TouchPanelRegistrationProtocol&) = delete;

    // The page opens: messages are answered, and `onChanged` runs after a write.
    void open(std::function<void()> onChanged);
    // The page closes: messages are dropped and the remembered address forgotten.
    void close();
    bool isOpen() const { return open_; }

    void processCommand(const Json& message, const QHostAddress& sender);

    // The public part of the registration enciphered under its serial; "" without a usable uid.
    static std::string encryptData(const TouchPanelRegistration& registration);
    // Fills the public fields from `data` enciphered under the serial of the registration's
    // uid; false (the fields read before the failure kept) when it does not read.
    static bool decryptData(TouchPanelRegistration& registration, const std::string& data);
    // The answer to a request with `command`.
    static Json answerFor(const TouchPanelRegistration& registration, int command);

private:
    void answer(int command);

    Parts parts_;
    bool open_ = false;
    std::function<void()> onChanged_;
    QMetaObject::Connection heard_;
    // Where answers go: the sender of the last read since the page opened.
    std::optional<QHostAddress> registrar_;
};

} // namespace halvoro
