#pragma once

#include "core/support/ClockTimer.h"

#include <QObject>
#include <QString>

#include <memory>

namespace halvoro {

class AuthFlows;
class Clock;

enum class LoginStates { checkAuth = 0, authenticate = 1 };

// What the mobile-number field keeps of an edit from `previous` to `next`: a leading "0" while
// empty, a leading "09" (anything else becomes one "0") after one character, then "09" and at
// most nine more digits.
QString filterMobileInput(const QString& previous, const QString& next);

// The phone sign-in's two steps: the number, for which the server sends a code, then the code
// (and a new user's name) while the code is still valid. The page shows this state and calls
// these operations; it redraws on `changed`.
class CheckPhoneController : public QObject {
    Q_OBJECT

public:
    static constexpr int kCodeValidSeconds = 120;
    static constexpr int kRejectedShownMs = 10000;
    static constexpr int kCodeLength = 5;

    CheckPhoneController(AuthFlows& flows, Clock& clock);
    ~CheckPhoneController() override;

    LoginStates step() const { return step_; }
    bool busy() const { return busy_; }
    // The number belongs to no account: a name is asked as well.
    bool newUser() const { return newUser_; }
    int secondsLeft() const { return secondsLeft_; }
    bool codeRejected() const { return codeRejected_; }
    // The code was taken but the account did not arrive: `retry` downloads it again.
    bool notSynchronised() const { return notSynchronised_; }

    // The number begins with "09".
    static bool isMobile(const QString& mobile);

    // Asks the server to send a code to `mobile`; the code step opens when it answers.
    void checkAuth(const QString& mobile);
    // Signs in with the code (and the name, when not empty).
    void authenticate(const QString& code, const QString& name);
    // Downloads the account of the code taken once more.
    void retry();
    // Back to the number, the countdown stopped.
    void backToCheckAuth();

Q_SIGNALS:
    void changed();
    // The code field is to be emptied: the code was refused or the step ended.
    void codeCleared();
    // The name field is to be emptied.
    void nameCleared();

private:
    void tick();

    AuthFlows& flows_;
    Clock& clock_;
    LoginStates step_ = LoginStates::checkAuth;
    bool busy_ = false;
    bool newUser_ = false;
    int secondsLeft_ = 0;
    bool codeRejected_ = false;
    bool notSynchronised_ = false;
    ClockTimer countdown_;
    // Answers and timers that arrive after the page closed find it gone.
    std::shared_ptr<CheckPhoneController*> self_;
};

} // namespace halvoro
