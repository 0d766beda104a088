/*
 * Runs the phone sign-in as two states, the number step and the code step. A reply object to
 * checkAuth opens the code step and starts a one-second countdown, which leads back to the number
 * step when it runs out; authenticate and retry try to finish the sign-in meanwhile. Each request
 * sets busy_ and emits changed before the call, and its callback clears busy_ and emits changed
 * again. The callbacks hold only a weak pointer to self_, so one that comes after the controller's
 * destruction does nothing.
 */
#include "ui/entry/CheckPhoneController.h"

#include "core/services/session/AuthFlows.h"
#include "core/support/AppLogger.h"
#include "core/support/Clock.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "core/support/MobileNumber.h"

#include <QRegularExpression>

namespace halvoro {

namespace {

constexpr int kTickMs = 1000;

// Keeps what `allowed` matches and puts `replacement` for every run of text between matches.
QString keepMatches(const QString& text, const QRegularExpression& allowed,
                    const QString& replacement) {
    QString kept;
    qsizetype at = 0;
    auto matches = allowed.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (match.capturedLength() == 0) continue;
        if (match.capturedStart() > at) kept += replacement;
        kept += match.captured();
        at = match.capturedEnd();
    }
    // Text after the last match is one more run, so a text without a match becomes a single
    // replacement, while an empty text stays empty.
    if (at < text.size()) kept += replacement;
    return kept;
}

} // namespace

QString filterMobileInput(const QString& previous, const QString& next) {
    static const QRegularExpression leadingZero(QStringLiteral("^0"));
    static const QRegularExpression leadingPrefix(QStringLiteral("^09"));
    if (previous.isEmpty()) return keepMatches(next, leadingZero, QString());
    // After "0", an edit to "09" is kept, while "05" has no match and falls back to "0".
    if (previous.size() == 1) return keepMatches(next, leadingPrefix, QStringLiteral("0"));
    return keepMatches(next, mobileRegex(), QString());
}

CheckPhoneController::CheckPhoneController(AuthFlows& flows, Clock& clock)
    : flows_(flows), clock_(clock), countdown_(clock),
      self_(std::make_shared<CheckPhoneController*>(this)) {}

CheckPhoneController::~CheckPhoneController() = default;

bool CheckPhoneController::isMobile(const QString& mobile) {
    return mobileRegex().match(mobile).hasMatch();
}

void CheckPhoneController::checkAuth(const QString& mobile) {
    busy_ = true;
    Q_EMIT changed();
    std::weak_ptr<CheckPhoneController*> weak = self_;
    flows_.checkPhone(mobile.toStdString(), [weak](std::optional<Json> reply) {
        const auto self = weak.lock();
        if (!self) return;
        CheckPhoneController& page = **self;
        page.busy_ = false;
        if (reply && reply->is_object()) {
            const Json* response = json::find(*reply, "response");
            const Json* message = json::find(*reply, "message");
            // A code just sent counts down from 120; otherwise a whole-number message, say 45,
            // becomes the seconds left.
            if (response && *response == "sent")
                page.secondsLeft_ = kCodeValidSeconds;
            else if (message && message->is_number_integer())
                page.secondsLeft_ = message->get<int>();
            else
                AppLogger::d(QStringLiteral("phone check: \"message\" is no whole number"));
            const Json* content = json::find(*reply, "content");
            // Content that is absent, no object or without "user_id" means a new user.
            page.newUser_ = !(content && content->is_object() && content->contains("user_id"));
            page.step_ = LoginStates::authenticate;
            page.countdown_.start(kTickMs, [&page] { page.tick(); });
        }
        Q_EMIT page.changed();
    });
}

void CheckPhoneController::tick() {
    --secondsLeft_;
    // From 120, the 119th tick leaves 1 and the 120th goes back to the number step, which emits
    // changed itself.
    if (secondsLeft_ < 1) return backToCheckAuth();
    Q_EMIT changed();
}

void CheckPhoneController::authenticate(const QString& code, const QString& name) {
    busy_ = true;
    Q_EMIT changed();
    std::weak_ptr<CheckPhoneController*> weak = self_;
    flows_.login(code.toStdString(), name.toStdString(), [weak](AuthFlows::SignIn outcome) {
        const auto self = weak.lock();
        if (!self) return;
        CheckPhoneController& page = **self;
        page.busy_ = false;
        page.notSynchronised_ = outcome == AuthFlows::SignIn::notSynchronised;
        if (outcome == AuthFlows::SignIn::refused) {
            page.codeRejected_ = true;
            Q_EMIT page.codeCleared();
            std::weak_ptr<CheckPhoneController*> later = page.self_;
            page.clock_.singleShot(kRejectedShownMs, [later] {
                const auto again = later.lock();
                if (!again) return;
                (*again)->codeRejected_ = false;
                Q_EMIT(*again)->changed();
            });
        }
        Q_EMIT page.changed();
    });
}

void CheckPhoneController::retry() {
    busy_ = true;
    Q_EMIT changed();
    std::weak_ptr<CheckPhoneController*> weak = self_;
    // notSynchronised_ stays set while the request runs and is cleared only by a success.
    flows_.retrySignIn([weak](bool signedIn) {
        const auto self = weak.lock();
        if (!self) return;
        (*self)->busy_ = false;
        (*self)->notSynchronised_ = !signedIn;
        Q_EMIT(*self)->changed();
    });
}

// The final changed lets the page redraw from the finished state; the two clearing signals go out
// while it is still partly reset. codeRejected_ is left to its own timer.
void CheckPhoneController::backToCheckAuth() {
    notSynchronised_ = false;
    Q_EMIT nameCleared();
    newUser_ = false;
    step_ = LoginStates::checkAuth;
    Q_EMIT codeCleared();
    secondsLeft_ = 0;
    countdown_.stop();
    Q_EMIT changed();
}

} // namespace halvoro
