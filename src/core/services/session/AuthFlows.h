#pragma once

#include "core/model/session/Auth.h"
#include "core/model/session/StoredSession.h"
#include "core/support/Json.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace halvoro {

class AppRoutes;
class BuildingController;
class Clock;
class SecureValues;
class CommunicationManager;
class FtpTransfers;
class ServerGateway;
class Snackbar;
class TouchPanelCredentials;
class StorageManager;
struct SessionContext;

// The session's flows: the start-up decision, the two sign-in steps, the synchronisation of the
// account, saving it, signing out, the support-access check and the guest sessions. Every
// answer arrives later on the event loop; pages change after the current frame and replace
// every page.
class AuthFlows final : public QObject, public SignOutFlow {
    Q_OBJECT

public:
    struct Parts {
        Auth& auth;
        StorageManager& store;
        // The store's enciphered records: the account and a guest's session.
        SecureValues& secrets;
        ServerGateway& server;
        const Snackbar& snackbar;
        Clock& clock;
        const SessionContext& context;
        FtpTransfers& fileTransfers;
        CommunicationManager& boards;
        BuildingController& buildings;
        AppRoutes& routes;
        // A wall panel's certificate and token.
        TouchPanelCredentials& panelCredentials;
    };
    // Only answers for a phone check that succeeded.
    using PhoneAnswer = std::function<void(std::optional<Json> reply)>;
    using Result = std::function<void(bool ok)>;
    // How a sign-in with a code ended: the code was refused (or no answer came), or it was
    // taken but the account could not be downloaded (`retrySignIn` tries that again).
    enum class SignIn { signedIn, refused, notSynchronised };
    using SignInResult = std::function<void(SignIn outcome)>;

    // `installedAsPanel`: this computer is installed as a wall panel, so it starts as one even
    // before a board or the account has named it so.
    AuthFlows(Parts parts, bool installedAsPanel);
    ~AuthFlows() override;
    AuthFlows(const AuthFlows&) = delete;
    AuthFlows& operator=(const AuthFlows&) = delete;

    // Restores the stored session or sends the user to the phone sign-in.
    void auth();
    // The first step: the server sends a code to `mobile`. The answer is the whole reply
    // (`useLoginPage`) or its "content"; null for a null reply; none when it does not read.
    void checkPhone(const std::string& mobile, PhoneAnswer answer, bool addNewUser = true,
                    bool useLoginPage = true);
    // The second step, with the code (and the name a new user typed).
    void login(const std::string& code, const std::string& name, SignInResult result);
    // Downloads the account of a sign-in whose download failed; true once it is signed in.
    void retrySignIn(Result result);
    // Downloads the account again and replaces it; `onDone` runs after a success only.
    void synchronize(std::function<void()> onDone, Result result = {});
    bool save();
    // Erases the store, drops the account, stops the transports and returns to "/".
    void signOut() override;
    // Drops the buildings whose support access ended; true when it dropped any.
    void checkEmployeeAccess(Result result);
    bool forceSync() const;
    void forceSyncDone();
    bool forceDbUpdate() const;
    void forceDbUpdateDone();
    // Opens the dashboard, or the building page for a user with one building.
    void navigateToDashboard();

    // A guest's start-up with its code: the stored guest session, else a sign-in.
    void authGuest(const std::string& code);
    void loginGuest(const std::string& code);
    void guestSynchronize(std::function<void()> onDone, Result result);
    bool saveGuest(const std::string& code);
    // The administrator confirmed the waiting guest: its session is kept under `code` and the
    // first page opens.
    void admitGuest(const std::string& code);
    // While a guest is signed in, its account is synchronised again every
    // `kGuestValidationMs`: the guest sees the access it still has, and a guest whose access
    // ended is turned away by the server's answer. One round runs however often it is called.
    void periodicGuestValidation();
    static constexpr std::int64_t kGuestValidationMs = 15 * 60 * 1000;

    // `email` masked for the sign-in page: "ab***yz@domain".
    static std::string minifiedEmail(const std::string& email);

Q_SIGNALS:
    // What a session starts of the main service once it is signed in: the status check of a
    // restored session, the server settings a second after any sign-in, the update check, and
    // the support contacts when the first page opens.
    void sessionRestored();
    void settingsDue();
    void sessionStarted();
    void firstPageOpening();
    // A wall panel starts: its find beat begins.
    void panelStarting();

private:
    // The start-up of a wall panel: its beat, then its registration page while it has no board
    // id and no session, else its certificate and token when it lacks them.
    void startAsTouchPanel();
    void startWithStoredSession();
    void restoreSession();
    // The synchronised account names this computer among its boards: it becomes a wall panel.
    // False (signed out) when it needed a certificate that did not come.
    void adoptAsTouchPanel(const std::string& pk, Result adopted);
    // The board's "pk" of this computer among the account's boards; its id becomes the
    // registration's board id.
    std::optional<std::string> findDevicePkByUid();
    // The account narrowed to this panel's building and configuration; null without them.
    std::shared_ptr<User> narrowedToTouchPanel() const;
    void replaceAllLater(const std::string& route);
    void startAfterSignIn();
    void replaceAccount(std::shared_ptr<User> account);
    void removeBuildings(const std::vector<std::int64_t>& ids);
    void finishSynchronize(bool leaveBuildingPage, std::function<void()> onDone, Result result);
    void scheduleGuestValidation();

    Parts parts_;
    const bool installedAsPanel_;
    StoredSession stored_;
    bool guestValidationRunning_ = false;
    // Answers that arrive after this object went find it gone.
    std::shared_ptr<AuthFlows*> self_;
};

} // namespace halvoro
