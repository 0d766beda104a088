/*
 * Carries a session from program start to sign-out: it chooses between wall panel, stored account
 * and phone sign-in, downloads the account and keeps it in the store. The account lives in the
 * shared Auth record, and a flow puts a new one there before preparing the boards or asking about
 * support access. Server answers and timers hold a weak pointer to self_ and stop once this object
 * is gone. A user's download passes the support-access check and a possible adoption as wall panel
 * before finishSynchronize saves it. Guests take a shorter path, repeated by a timer.
 */
#include "core/services/session/AuthFlows.h"

#include "core/link/CommunicationManager.h"
#include "core/link/FtpTransfers.h"
#include "core/link/LocalUDP.h"
#include "core/link/MQTTServer.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/building/BuildingController.h"
#include "core/model/session/SessionContext.h"
#include "core/model/store/StorageManager.h"
#include "core/model/store/StoreKeys.h"
#include "core/services/session/AppRoutes.h"
#include "core/services/session/ServerAnswers.h"
#include "core/support/AppLogger.h"
#include "core/support/Clock.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "core/support/ServerGateway.h"
#include "core/support/Snackbar.h"

#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace halvoro {

namespace {

// Counted from the start of the session; startAfterSignIn emits settingsDue when it has passed.
constexpr std::int64_t kSettingsDelayMs = 1000;
// The number a new guest record carries until its first synchronisation: the server enciphers
// guest tokens under a key made from it.
constexpr const char* kGuestPlaceholderMobile = "09000000000";

// The account of a synchronisation answer; null when the answer or its "user" does not read.
std::shared_ptr<User> accountOf(const std::optional<QByteArray>& body,
                                const SessionContext& context) {
    // An unreadable body, a reply that is no object and a reply without "user" all end as a null
    // record here, so one test below covers them.
    const Json reply = answerJson(body);
    const Json* user = reply.is_object() ? json::find(reply, "user") : nullptr;
    try {
        // Thrown inside the try so that a missing record and a record User::fromJson rejects share
        // one log line and one null result.
        if (!user || !user->is_object()) throw json::JsonReadError("no \"user\" record");
        return User::fromJson(*user, &context);
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("synchronisation unreadable: %1").arg(error.what()));
        return nullptr;
    }
}

// Results are optional: synchronize defaults to an empty one, and calling an empty std::function
// would throw std::bad_function_call.
void tell(const AuthFlows::Result& result, bool ok) {
    if (result) result(ok);
}

} // namespace

// self_ is a shared pointer to a cell holding this, not an owner of the object. Callbacks keep
// weak copies and lock them on the event loop; when the object is destroyed the cell goes with it
// and the locks return null.
AuthFlows::AuthFlows(Parts parts, bool installedAsPanel)
    : parts_(parts), installedAsPanel_(installedAsPanel), stored_(parts.store, parts.secrets),
      self_(std::make_shared<AuthFlows*>(this)) {
    // A fresh id for each constructed object, set before login can send it as "deviceId".
    parts_.auth.deviceId = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    parts_.auth.signOutFlow = this;
}

// Unregisters this object from Auth, but leaves the pointer alone when another flow has registered
// itself since; clearing it then would cut off the newer one.
AuthFlows::~AuthFlows() {
    if (parts_.auth.signOutFlow == this) parts_.auth.signOutFlow = nullptr;
}

// The zero timer lets the current handler finish before the pages are replaced. The route is
// captured by value because the caller's string may be gone by then.
void AuthFlows::replaceAllLater(const std::string& route) {
    std::weak_ptr<AuthFlows*> weak = self_;
    parts_.clock.singleShot(0, [weak, route] {
        if (const auto self = weak.lock()) (*self)->parts_.routes.replaceAll(route);
    });
}

void AuthFlows::auth() {
    // Only the text "true" makes this computer a wall panel, unless it is installed as one.
    if (installedAsPanel_ || parts_.store.readString(storeKeys::isTP) == "true")
        return startAsTouchPanel();
    startWithStoredSession();
}

void AuthFlows::startWithStoredSession() {
    // No stored user means there is nothing to restore, so the phone sign-in opens without a
    // server call.
    if (!stored_.hasUser()) return replaceAllLater("/checkPhone");
    restoreSession();
}

// Puts the stored account back without downloading it, then lets the support-access check decide
// which buildings remain before the first page opens.
void AuthFlows::restoreSession() {
    auto account = stored_.restore(parts_.context);
    // Three unusable results end the same way: nothing restored, a null account, and an account
    // without a token, which could not identify itself to the server.
    if (!account || !*account || (*account)->token.empty()) return parts_.auth.logout();
    parts_.auth.replaceAccount(*account);
    (*account)->initItems();
    parts_.boards.prepareMqtt();
    std::weak_ptr<AuthFlows*> weak = self_;
    // The outcome is ignored on purpose of the flow: start-up goes on whether or not buildings
    // were dropped. With no building to ask about, this callback runs before checkEmployeeAccess
    // returns.
    checkEmployeeAccess([weak](bool) {
        const auto self = weak.lock();
        // The check may have waited for several answers, and a sign-out in that time must not be
        // followed by a first page.
        if (!self || !(*self)->parts_.auth.user) return;
        AuthFlows& flows = **self;
        // Emitted here and not in startAfterSignIn, because a fresh sign-in shares that method but
        // is no restored session. Listeners hear it before sessionStarted.
        Q_EMIT flows.sessionRestored();
        flows.startAfterSignIn();
    });
}

// What every sign-in and restored session starts: the settings a second later, the update
// check and the first page.
void AuthFlows::startAfterSignIn() {
    std::weak_ptr<AuthFlows*> weak = self_;
    parts_.clock.singleShot(kSettingsDelayMs, [weak] {
        if (const auto self = weak.lock()) Q_EMIT(*self)->settingsDue();
    });
    Q_EMIT sessionStarted();
    navigateToDashboard();
}

// Keeps the mobile number in Auth once a non-null reply has been read, and login later sends that
// number with the code. The answer is called without a test, so it must not be empty. It is not
// called when this object has gone before the reply.
void AuthFlows::checkPhone(const std::string& mobile, PhoneAnswer answer, bool addNewUser,
                           bool useLoginPage) {
    parts_.snackbar.displaySnackbar("", "Please Wait");
    std::weak_ptr<AuthFlows*> weak = self_;
    parts_.server.call(
        Urls::checkPhone, {{"mobile", mobile}, {"addNewUser", addNewUser ? "true" : "false"}},
        false, [weak, mobile, answer, useLoginPage](std::optional<QByteArray> body) {
            const auto self = weak.lock();
            if (!self) return;
            const Json reply = answerJson(body);
            // Discarded and null are different states of the JSON value: unreadable text gives the
            // caller no value, while a null reply gives it a value that holds null.
            if (reply.is_discarded()) return answer(std::nullopt);
            if (reply.is_null()) return answer(Json());
            Auth& auth = (*self)->parts_.auth;
            auth.mobile = mobile;
            const Json* content = reply.is_object() ? json::find(reply, "content") : nullptr;
            // Without a content object an email from an earlier number must not stay beside the
            // new one, so it is cleared.
            if (!content || !content->is_object()) {
                auth.email.clear();
            } else if (const Json* email = json::find(*content, "email")) {
                // An "email" of another type, such as null, counts as empty; get<std::string>
                // would throw on it.
                auth.email = email->is_string() ? email->get<std::string>() : std::string();
            }
            if (useLoginPage) return answer(reply);
            answer(content ? *content : Json());
        });
}

// Exchanges the code for a token, then downloads the account with it. The outcome is refused
// without a token, notSynchronised when the token came but the download failed, and signedIn when
// both succeeded. Needs the mobile number that checkPhone left in Auth.
void AuthFlows::login(const std::string& code, const std::string& name, SignInResult result) {
    parts_.snackbar.displaySnackbar("", "Please Wait");
    const Auth& auth = parts_.auth;
    ServerGateway::Query query{{"mobile", auth.mobile},
                               {"password", code},
                               {"deviceId", auth.deviceId},
                               {"deviceName", auth.deviceName}};
    // An empty name is left out of the query rather than sent as an empty field.
    if (!name.empty()) query.emplace_back("name", name);
    std::weak_ptr<AuthFlows*> weak = self_;
    parts_.server.call(Urls::login, query, false, [weak, result](std::optional<QByteArray> body) {
        const auto self = weak.lock();
        if (!self) return;
        AuthFlows& flows = **self;
        const Json reply = answerJson(body);
        const Json* token = reply.is_object() ? json::find(reply, "token") : nullptr;
        // A reply without a token signs nobody in, whatever else it says.
        if (!token || !token->is_string()) {
            // The warning is for a null reply; other replies without a token are reported through
            // the result alone.
            if (reply.is_null()) flows.parts_.snackbar.displaySnackbar("Warning", "Disconnect");
            if (result) result(SignIn::refused);
            return;
        }
        // A provisional account with just enough to make the next request: synchronize refuses to
        // run without a user and reads the token from it. The downloaded account replaces it.
        auto account = std::make_shared<User>();
        account->context = &flows.parts_.context;
        account->token = token->get<std::string>();
        account->mobile = flows.parts_.auth.mobile;
        flows.parts_.auth.replaceAccount(account);
        // The account is kept with its token, so that its download can be tried again.
        flows.retrySignIn([result](bool synchronised) {
            if (result) result(synchronised ? SignIn::signedIn : SignIn::notSynchronised);
        });
    });
}

// Works on the account already in Auth, so it can be repeated without a new code. On success
// startAfterSignIn runs first and the result is told afterwards, since finishSynchronize calls
// onDone before it reports.
void AuthFlows::retrySignIn(Result result) {
    std::weak_ptr<AuthFlows*> weak = self_;
    synchronize(
        [weak] {
            if (const auto again = weak.lock()) (*again)->startAfterSignIn();
        },
        std::move(result));
}

// Runs in stages, each started by the answer of the one before: download, replacement,
// support-access check, adoption as panel when a board matches, and saving. A failed download or
// adoption reports false and skips onDone.
void AuthFlows::synchronize(std::function<void()> onDone, Result result) {
    Auth& auth = parts_.auth;
    // A call during a running download is not queued: it reports false at once and its onDone is
    // dropped.
    if (auth.isSyncing || !auth.user) return tell(result, false);
    // Guests branch off before the flag is set, because guestSynchronize does not clear it.
    if (auth.user->guest) return guestSynchronize(std::move(onDone), std::move(result));
    auth.isSyncing = true;
    // Held weakly so that a waiting request does not keep a signed-out account alive, and so that
    // the answer can be matched to the account that asked.
    const std::weak_ptr<User> requester = auth.user;
    // Copied now because the downloaded record takes over this token after the requesting account
    // has been replaced.
    const std::string token = auth.user->token;
    std::weak_ptr<AuthFlows*> weak = self_;
    parts_.server.call(
        Urls::synchronization, {}, true,
        [weak, requester, token, onDone, result](std::optional<QByteArray> body) {
            const auto self = weak.lock();
            if (!self) return;
            AuthFlows& flows = **self;
            Auth& session = flows.parts_.auth;
            // Signed out or replaced meanwhile: the answer belongs to nobody.
            if (requester.expired() || session.user != requester.lock()) return tell(result, false);
            // Cleared before the record is read, so that an unreadable answer does not block the
            // next attempt. The follow-up synchronisation after an adoption also needs it clear.
            session.isSyncing = false;
            // An answer that does not read leaves the stored account as it was.
            const auto account = accountOf(body, flows.parts_.context);
            if (!account) return tell(result, false);
            session.lastSync = flows.parts_.clock.nowMs();
            account->token = token;
            // Must precede the access check, which takes its buildings from the account in Auth.
            flows.replaceAccount(account);
            flows.checkEmployeeAccess([weak, onDone, result](bool removed) {
                const auto again = weak.lock();
                if (!again) return;
                AuthFlows& next = **again;
                const Auth& now = next.parts_.auth;
                // True when the building on screen is among those just dropped. For example, with
                // building 7 selected and removed, findBuilding(7) finds nothing and the page must
                // be left. Without a selection nothing needs leaving.
                const bool openGone = removed && now.selectedBuildingId && now.user &&
                                      !now.user->findBuilding(*now.selectedBuildingId);
                const auto pk = next.findDevicePkByUid();
                // Finishes directly when no board matches or the panel was adopted before. Both
                // the pk and the mode are tested because a failed adoption leaves the pk set with
                // the mode off, and must be tried again.
                if (!pk || (!now.registration.pk.empty() && now.touchPanelMode))
                    return next.finishSynchronize(openGone, onDone, result);
                // A successful adoption finishes this round and starts a second one. That one
                // finds a non-empty pk and the mode set, takes the direct branch above and so does
                // not adopt again.
                next.adoptAsTouchPanel(*pk, [weak, openGone, onDone, result](bool adopted) {
                    const auto last = weak.lock();
                    if (!last) return;
                    if (!adopted) return tell(result, false);
                    (*last)->finishSynchronize(openGone, onDone, result);
                    // Once more as the panel it now is.
                    (*last)->synchronize({});
                });
            });
        });
}

// Swaps the account and rebuilds what depends on it. Old file transfers are removed first, and the
// items are initialised before the boards prepare MQTT. Callers set token and guest flag
// themselves, before the call.
void AuthFlows::replaceAccount(std::shared_ptr<User> account) {
    parts_.fileTransfers.removeAllButMusic();
    parts_.auth.replaceAccount(std::move(account));
    // Read back from Auth because the parameter has been moved from.
    parts_.auth.user->initItems();
    parts_.boards.prepareMqtt();
}

// Last stage of a user's synchronisation: a panel first cuts the account down to its own building,
// then the account is stored and the caller told. The order matters, since saving first would
// store the full account on a panel.
void AuthFlows::finishSynchronize(bool leaveBuildingPage, std::function<void()> onDone,
                                  Result result) {
    if (parts_.auth.touchPanelMode) {
        auto narrowed = narrowedToTouchPanel();
        // Without a matching panel nothing is saved, forceSyncDone is not reached and onDone does
        // not run.
        if (!narrowed) return tell(result, false);
        // Copied before replaceAccount, which puts the narrowed account where this token is read
        // from.
        narrowed->token = parts_.auth.user->token;
        replaceAccount(std::move(narrowed));
        replaceAllLater("/building");
        parts_.snackbar.displaySnackbar("", "همگام سازی تاچ پنل با موفقیت انجام شد");
    }
    save();
    forceSyncDone();
    if (leaveBuildingPage && parts_.routes.current() != "/dashboard") {
        std::weak_ptr<AuthFlows*> weak = self_;
        // The route is tested again when the timer fires, because another page change may have
        // been due first. It avoids replacing the dashboard with itself.
        parts_.clock.singleShot(0, [weak] {
            const auto self = weak.lock();
            if (self && (*self)->parts_.routes.current() != "/dashboard")
                (*self)->parts_.routes.replaceAll("/dashboard");
        });
    }
    if (onDone) onDone();
    tell(result, true);
}

// Returns whether the account was stored, and false without an account. The building controller is
// notified in either case once there is an account, because the one in memory may have changed.
bool AuthFlows::save() {
    const auto& account = parts_.auth.user;
    if (!account) return false;
    const bool saved = stored_.save(*account);
    parts_.buildings.notifyChanged();
    return saved;
}

void AuthFlows::signOut() {
    Auth& auth = parts_.auth;
    // Done before the early return below, so a download broken off by the sign-out cannot keep the
    // next one from starting.
    auth.isSyncing = false;
    // With no stored user and no panel mode there is nothing to erase, and the page stays as it
    // is.
    if (!stored_.hasUser() && !auth.touchPanelMode) return;
    // A user-key counter used again under the same key would repeat a nonce, and a board's
    // replaced common session must stay refused.
    parts_.store.clearAllBut({storeKeys::userKeyCounterPrefix, storeKeys::commonSessionsPrefix});
    // A download still under way notices this through its weak requester and reports false instead
    // of bringing the account back.
    auth.user.reset();
    // The registration belongs to panel mode and is cleared with it; the flag is reset last
    // because it guards this block.
    if (auth.touchPanelMode) {
        auth.registration.clearAll();
        auth.touchPanelMode = false;
    }
    // Either transport may not exist, hence the null tests before stopping it.
    if (LocalUDP* udp = parts_.boards.localUDP()) udp->stopListening();
    if (MQTTServer* broker = parts_.boards.mqttServer()) broker->stopListening();
    replaceAllLater("/");
}

// Asks the server about one building after another and removes the ended ones together at the end.
// The result is true when at least one ended, and false when none did, none needed asking or
// nobody is signed in. It is not told if this object goes meanwhile.
void AuthFlows::checkEmployeeAccess(Result result) {
    const auto account = parts_.auth.user;
    if (!account) return tell(result, false);
    // Buildings reached only as support staff: the user is an active employee and no member.
    auto candidates = std::make_shared<std::vector<std::shared_ptr<Building>>>();
    for (const auto& building : account->buildings) {
        if (!building || !building->isEmployee(account.get())) continue;
        // Someone listed among the building's users keeps it regardless of support time, so such a
        // building is not asked about.
        const bool member =
            std::any_of(building->users.begin(), building->users.end(),
                        [&account](const auto& user) { return user && user->id == account->id; });
        if (!member) candidates->push_back(building);
    }
    // Reported within the call, with no request sent.
    if (candidates->empty()) return tell(result, false);

    auto ended = std::make_shared<std::vector<std::int64_t>>();
    // Each step asks about one building; the request waiting for its answer holds the steps.
    using Step = std::function<void(std::size_t)>;
    // The step function refers to itself weakly, since a strong capture would form a cycle and
    // never be freed. The strong reference moves into each request's callback, and when the last
    // callback is released the steps go too.
    auto next = std::make_shared<Step>();
    std::weak_ptr<AuthFlows*> weak = self_;
    *next = [weak, candidates, ended, steps = std::weak_ptr<Step>(next),
             result](std::size_t index) {
        const auto self = weak.lock();
        if (!self) return;
        AuthFlows& flows = **self;
        // An index equal to the size means the last building has been answered. Removal waits
        // until here and one save covers it.
        if (index == candidates->size()) {
            if (ended->empty()) return tell(result, false);
            flows.removeBuildings(*ended);
            flows.save();
            return tell(result, true);
        }
        const auto building = (*candidates)[index];
        flows.parts_.server.call(
            Urls::getEmployeeAccessTime, {{"building_id", std::to_string(building->id)}}, true,
            [building, ended, held = steps.lock(), index](std::optional<QByteArray> body) {
                const Json reply = answerJson(body);
                const Json* msg = reply.is_object() ? json::find(reply, "msg") : nullptr;
                // Another message, or an unreadable answer, leaves the building and its minutes
                // untouched and moves on to the next.
                if (msg && *msg == "ok") {
                    const Json* minutes = json::find(reply, "minutes");
                    // Fractions are cut toward zero: 1.9 minutes become 1 and the building stays,
                    // 0.9 become 0 and it is dropped. Missing or non-numeric minutes count as 0 as
                    // well.
                    const std::int64_t left = minutes && minutes->is_number()
                                                  ? std::int64_t(std::trunc(minutes->get<double>()))
                                                  : 0;
                    building->supportMinutes = left;
                    if (left < 1) ended->push_back(building->id);
                }
                (*held)(index + 1);
            });
    };
    (*next)(0);
}

void AuthFlows::removeBuildings(const std::vector<std::int64_t>& ids) {
    auto& buildings = parts_.auth.user->buildings;
    // Null entries are kept, as they have no id to compare.
    std::erase_if(buildings, [&ids](const auto& building) {
        return building && std::find(ids.begin(), ids.end(), building->id) != ids.end();
    });
}

// The key marks the work as done, so the test is inverted: true until forceSyncDone has written
// it. Its presence counts, not its text.
bool AuthFlows::forceSync() const {
    return !parts_.store.containsKey(storeKeys::forceSync);
}

void AuthFlows::forceSyncDone() {
    parts_.store.writeString(storeKeys::forceSync, "true");
}

// Same scheme as forceSync under its own key: true as long as the key is missing.
bool AuthFlows::forceDbUpdate() const {
    return !parts_.store.containsKey(storeKeys::forceDbUpdate);
}

void AuthFlows::forceDbUpdateDone() {
    parts_.store.writeString(storeKeys::forceDbUpdate, "true");
}

// Starts the guest round, which returns at once for other users, and picks the page in the next
// turn of the loop.
void AuthFlows::navigateToDashboard() {
    Q_EMIT firstPageOpening();
    periodicGuestValidation();
    std::weak_ptr<AuthFlows*> weak = self_;
    parts_.clock.singleShot(0, [weak] {
        const auto self = weak.lock();
        if (!self) return;
        Auth& auth = (*self)->parts_.auth;
        // Counted when the timer fires, not when it was set. One building opens "/building"; none,
        // two or more open "/dashboard".
        if (auth.user && auth.user->buildings.size() == 1 && auth.user->buildings.front()) {
            // Selected before the route changes, so the building page finds its selection.
            auth.selectedBuildingId = auth.user->buildings.front()->id;
            return (*self)->parts_.routes.replaceAll("/building");
        }
        (*self)->parts_.routes.replaceAll("/dashboard");
    });
}

// Three outcomes of the stored session: unreadable stays on the current page, absent goes to
// loginGuest, and present is used without a download.
void AuthFlows::authGuest(const std::string& code) {
    std::optional<std::shared_ptr<User>> account;
    try {
        account = stored_.restoreGuest(code, parts_.context);
    } catch (const std::exception& error) {
        // The splash page offers its retry: no page changes.
        AppLogger::e(QStringLiteral("stored guest session unreadable: %1").arg(error.what()));
        return;
    }
    if (!account) return loginGuest(code);
    Auth& auth = parts_.auth;
    auth.replaceAccount(*account);
    // Flag and device user id are set before saveGuest writes the account.
    auth.user->guest = true;
    auth.ensureGuestDeviceUserId();
    saveGuest(code);
    auth.user->initItems();
    parts_.boards.prepareMqtt();
    // A guest still waiting for the administrator gets the waiting page; navigateToDashboard, and
    // with it the periodic validation, is left for later.
    if (auth.user->waiting) return replaceAllLater("/guestWaiting");
    navigateToDashboard();
}

// Trades the code for a guest account. A string under "login" marks a guest that must wait for
// confirmation; without it the account is downloaded at once and admitted.
void AuthFlows::loginGuest(const std::string& code) {
    parts_.snackbar.displaySnackbar("لطفا شکیبا باشید", "در حال دریافت اطلاعات ...");
    std::weak_ptr<AuthFlows*> weak = self_;
    parts_.server.call(Urls::loginGuest, {{"uuid", code}}, false,
                       [weak, code](std::optional<QByteArray> body) {
                           const auto self = weak.lock();
                           if (!self) return;
                           AuthFlows& flows = **self;
                           const Json reply = answerJson(body);
                           // Unreadable text is no verdict on the guest, so the page stays,
                           // whereas a null or non-object reply below counts as expired.
                           if (reply.is_discarded()) {
                               AppLogger::e(QStringLiteral("guest sign-in unreadable"));
                               return;
                           }
                           if (reply.is_null() || !reply.is_object())
                               return flows.replaceAllLater("/guestExpired");
                           auto account = std::make_shared<User>();
                           account->context = &flows.parts_.context;
                           account->token = json::text(reply, "token");
                           account->guestBuildingId = json::integer(reply, "building_id");
                           account->mobile = kGuestPlaceholderMobile;
                           account->guest = true;
                           const Json* login = json::find(reply, "login");
                           if (login && login->is_string()) {
                               account->waiting = true;
                               account->uuid = login->get<std::string>();
                           }
                           flows.parts_.auth.replaceAccount(account);
                           flows.parts_.auth.ensureGuestDeviceUserId();
                           account->initItems();
                           flows.parts_.boards.prepareMqtt();
                           if (account->waiting) return flows.replaceAllLater("/guestWaiting");
                           // The guest flag is set on the account, so this goes through
                           // guestSynchronize. admitGuest runs after a success only.
                           flows.synchronize([weak, code] {
                               if (const auto again = weak.lock()) (*again)->admitGuest(code);
                           });
                       });
}

// Needs a signed-in user, which synchronize and the timer test before calling. It leaves isSyncing
// alone, so two runs may overlap: the first answer replaces the account, and the other then no
// longer matches its requester and reports false.
void AuthFlows::guestSynchronize(std::function<void()> onDone, Result result) {
    const auto requester = parts_.auth.user;
    const std::string token = requester->token;
    // Remembered so that the downloaded account can be given the same device user id again.
    const std::int64_t guestId = requester->guestDeviceUserId;
    std::weak_ptr<AuthFlows*> weak = self_;
    std::weak_ptr<User> weakRequester = requester;
    parts_.server.call(
        Urls::guestSynchronization, {}, true,
        [weak, weakRequester, token, guestId, onDone, result](std::optional<QByteArray> body) {
            const auto self = weak.lock();
            if (!self) return;
            AuthFlows& flows = **self;
            Auth& auth = flows.parts_.auth;
            if (weakRequester.expired() || auth.user != weakRequester.lock())
                return tell(result, false);
            // An answer that does not read leaves the stored account as it was.
            const auto account = accountOf(body, flows.parts_.context);
            if (!account) return tell(result, false);
            // Token and guest flag are put on the new record before it replaces the old one, which
            // the next request and the timer rely on.
            account->token = token;
            account->guest = true;
            flows.replaceAccount(account);
            auth.ensureGuestDeviceUserId(guestId);
            flows.save();
            flows.forceSyncDone();
            if (onDone) onDone();
            tell(result, true);
        });
}

// The guest flag has to stand before navigateToDashboard, because periodicGuestValidation starts
// no round for a user without it.
void AuthFlows::admitGuest(const std::string& code) {
    if (!parts_.auth.user) return;
    saveGuest(code);
    parts_.auth.user->guest = true;
    navigateToDashboard();
}

void AuthFlows::periodicGuestValidation() {
    const auto& user = parts_.auth.user;
    // The running flag keeps a second chain of timers from starting when the dashboard is opened
    // again.
    if (!user || !user->guest || user->waiting || guestValidationRunning_) return;
    guestValidationRunning_ = true;
    scheduleGuestValidation();
}

// One link of the chain: wait, synchronise, schedule the next. The wait of 15 minutes starts after
// the answer, so a slow server does not pile up rounds, and a failed synchronisation continues the
// chain too.
void AuthFlows::scheduleGuestValidation() {
    std::weak_ptr<AuthFlows*> weak = self_;
    parts_.clock.singleShot(kGuestValidationMs, [weak] {
        const auto self = weak.lock();
        if (!self) return;
        AuthFlows& flows = **self;
        // Looked up when the timer fires, so a guest who signed in during the wait is taken over
        // by the same chain.
        const auto& user = flows.parts_.auth.user;
        // Signed out, or no longer a guest: the round ends.
        if (!user || !user->guest) {
            // Reset so that a later guest session can start a new round.
            flows.guestValidationRunning_ = false;
            return;
        }
        flows.guestSynchronize({}, [weak](bool) {
            if (const auto next = weak.lock()) (*next)->scheduleGuestValidation();
        });
    });
}

bool AuthFlows::saveGuest(const std::string& code) {
    return parts_.auth.user && stored_.saveGuest(*parts_.auth.user, code);
}

std::string AuthFlows::minifiedEmail(const std::string& email) {
    static const QRegularExpression wellFormed(
        QStringLiteral(R"(^[A-Za-z0-9._%+\-]+@[A-Za-z0-9.\-]+\.[A-Za-z]{2,}$)"));
    const QString text = QString::fromStdString(email);
    if (!wellFormed.match(text).hasMatch()) return email;
    // The pattern admits exactly one "@", so the index is valid and the domain starts there.
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    const QString local = text.left(at);
    // A one-letter local part is masked whole rather than shown twice.
    const QString masked = local.size() < 2
                               ? QStringLiteral("***")
                               : local.left(2) + QStringLiteral("***") + local.right(2);
    return QString(masked + text.mid(at)).toStdString();
}

} // namespace halvoro
