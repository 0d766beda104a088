#pragma once

#include "ui/toolkit/frames/CodePads.h"

#include <functional>
#include <memory>

namespace halvoro {

class Building;
class Security;
class Snackbar;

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
