#pragma once

#include "core/support/l10n/AppLocalizations.h"
#include "ui/toolkit/BaseDialogStructure.h"

#include <functional>
#include <memory>

namespace halvoro {

class Building;
class Keypad;
class Security;
class Snackbar;

// A frame of one fixed size in either orientation, with the close button and no title unless
// given, holding a keypad under an optional prompt. The keypad hands a complete text to
// `returnResult`.
class KeypadDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    Keypad* keypad() const { return keypad_; }
    virtual void returnResult(const QString& code) = 0;

protected:
    struct Layout {
        QSizeF size;
        std::optional<QString> title;
        QString prompt;
        QString prefix;
        int maxLength = 0;
        // Under the keypad, when set.
        QWidget* below = nullptr;
        bool masked = false;
    };
    KeypadDialog(Layout layout, const ThemeColors& theme);

private:
    KeypadDialog(Layout layout, const ThemeColors& theme, QWidget* body, Keypad* keypad);

    Keypad* keypad_;
};

// A code sent by SMS or e-mail, of exactly `maxLength` digits: closes, then hands it on.
class CodePadDialog : public KeypadDialog {
    Q_OBJECT
public:
    // Without `title` the prompt is "Enter sent code". A `masked` code shows as dots.
    CodePadDialog(std::function<void(const QString&)> onResult, int maxLength,
                  std::optional<QString> title, const AppLocalizations& texts,
                  const ThemeColors& theme, bool masked = false);
    void returnResult(const QString& code) override;

private:
    std::function<void(const QString&)> onResult_;
};

// A mobile number: "09" and nine digits. It hands the number on and stays open; the receiver
// closes it when done.
class MobilePadDialog : public KeypadDialog {
    Q_OBJECT
public:
    MobilePadDialog(std::function<void(const QString&)> onResult, const AppLocalizations& texts,
                    const ThemeColors& theme);
    void returnResult(const QString& number) override;

private:
    std::function<void(const QString&)> onResult_;
};

// An alarm panel user's 4-digit code. A right code closes the dialog, then answers true; a
// wrong one shows a warning and the dialog stays; without a code to compare nothing happens.
class LoginDialog : public KeypadDialog {
    Q_OBJECT
public:
    struct Options {
        std::function<void(bool)> onResult{};
        QString title{};
        // The "Change Password" button shows, to one who is not the building's support staff.
        bool showChangePassword = false;
        std::function<void()> onChangePassword{};
    };
    enum class Check { Right, Wrong, NoCode };

    // The panel and its building are held weakly: a synchronisation may replace them.
    LoginDialog(Options options, const std::shared_ptr<Security>& security,
                const std::shared_ptr<Building>& building, const Snackbar& snackbar,
                const AppLocalizations& texts, const ThemeColors& theme);

    // The panel user compared: the first administrator for the building's support staff, else
    // the signed-in account's own entry; its code deciphered.
    static Check check(Security& security, const Building& building, const QString& code);
    void returnResult(const QString& code) override;

private:
    std::function<void(bool)> onResult_;
    std::weak_ptr<Security> security_;
    std::weak_ptr<Building> building_;
    const Snackbar& snackbar_;
    AppLocalizations texts_;
};

} // namespace halvoro
