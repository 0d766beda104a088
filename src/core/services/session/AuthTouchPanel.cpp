// The session as a wall touch panel: its start-up, the account naming this computer among its
// boards, and the account narrowed to the panel's building.
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/items/touchpanel/TouchPanel.h"
#include "core/model/store/StorageManager.h"
#include "core/model/store/StoreKeys.h"
#include "core/services/session/AuthFlows.h"
#include "core/services/session/TouchPanelCredentials.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonCodec.h"

namespace halvoro {

namespace {

// Matches by uid and skips null entries.
bool hasBoard(const Building& building, const std::string& uid) {
    for (const auto& board : building.devices)
        if (board && board->uid == uid) return true;
    return false;
}

} // namespace

// Settles certificate and token before the stored session starts, in that order. A panel with
// neither a board id nor a stored user goes to registration instead. Panel mode is set before
// panelStarting, so listeners already see it.
void AuthFlows::startAsTouchPanel() {
    Auth& auth = parts_.auth;
    auth.touchPanelMode = true;
    Q_EMIT panelStarting();
    std::weak_ptr<AuthFlows*> weak = self_;
    // Shared by the path that has to fetch a certificate and the one that does not; it asks for a
    // token only when the registration needs one.
    const auto withToken = [weak] {
        const auto self = weak.lock();
        if (!self) return;
        AuthFlows& flows = **self;
        if (!flows.parts_.auth.registration.needsTokenRefresh())
            return flows.startWithStoredSession();
        // A token that does not come is only logged: the next start or a 401 asks again.
        flows.parts_.panelCredentials.getMtlsToken([weak](bool) {
            if (const auto again = weak.lock()) (*again)->startWithStoredSession();
        });
    };
    const TouchPanelRegistration& registration = auth.registration;
    // Unknown to the server and to every user: the installer's program registers it first.
    if (registration.deviceId <= 0 && !stored_.hasUser()) return replaceAllLater("/tpRegistration");
    // A certificate is requested only for a known board id. A stored user without that id goes on
    // too, and a later synchronisation can find the board.
    if (registration.hasCertificate() || registration.deviceId <= 0) return withToken();
    parts_.panelCredentials.requestTouchPanelCertificate([weak, withToken](bool signed_) {
        const auto self = weak.lock();
        if (!self) return;
        // Without its certificate the panel starts over from the phone sign-in.
        if (!signed_) return (*self)->replaceAllLater("/checkPhone");
        withToken();
    });
}

// Besides returning the pk, it writes the id of the first matching board into the registration. No
// match leaves the registration unchanged.
std::optional<std::string> AuthFlows::findDevicePkByUid() {
    TouchPanelRegistration& registration = parts_.auth.registration;
    const auto& account = parts_.auth.user;
    // An empty uid would match a board that has none, so it is ruled out before the search.
    if (registration.uid.empty() || !account) return std::nullopt;
    for (const auto& building : account->buildings) {
        if (!building) continue;
        for (const auto& board : building->devices) {
            if (!board || board->uid != registration.uid) continue;
            registration.deviceId = board->id;
            return board->pk;
        }
    }
    AppLogger::d(QStringLiteral("this device is not among the account's boards"));
    return std::nullopt;
}

// The result is called without a test and must not be empty. With a certificate at hand it is
// called before this method returns.
void AuthFlows::adoptAsTouchPanel(const std::string& pk, Result adopted) {
    AppLogger::i(QStringLiteral("this device is a registered touch panel"));
    parts_.auth.registration.pk = pk;
    std::weak_ptr<AuthFlows*> weak = self_;
    // Panel mode and the stored mark are set after the certificate is there. A failure leaves both
    // as they were, so the next synchronisation tries the adoption again.
    const auto become = [weak, adopted](bool signed_) {
        const auto self = weak.lock();
        if (!self) return;
        if (!signed_) return adopted(false);
        AuthFlows& flows = **self;
        flows.parts_.auth.registration.saveConfigFile(flows.parts_.secrets);
        flows.parts_.auth.touchPanelMode = true;
        // The exact text auth compares at the next start, which then goes to startAsTouchPanel.
        flows.parts_.store.writeString(storeKeys::isTP, "true");
        adopted(true);
    };
    if (parts_.auth.registration.hasCertificate()) return become(true);
    parts_.panelCredentials.requestTouchPanelCertificate(become);
}

// Finds the building that has this board, then the touch panel whose device carries the same uid,
// and builds a new account from that panel's database. The current account is not changed; the
// caller adds the token.
std::shared_ptr<User> AuthFlows::narrowedToTouchPanel() const {
    const auto& account = parts_.auth.user;
    const std::string& uid = parts_.auth.registration.uid;
    if (!account) return nullptr;
    for (const auto& building : account->buildings) {
        if (!building || !hasBoard(*building, uid)) continue;
        for (const auto& panel : building->getTouchPanels()) {
            // A panel may have no device assigned, which rules it out.
            const KnxDevice* board = panel->getDevice();
            if (!board || board->uid != uid) continue;
            try {
                return User::fromJson(panel->generateTPDatabase(), &parts_.context);
            } catch (const std::exception& error) {
                AppLogger::e(
                    QStringLiteral("touch-panel database unreadable: %1").arg(error.what()));
                return nullptr;
            }
        }
        // The search ends with the first building that has the board, even if none of its panels
        // matched.
        break;
    }
    AppLogger::e(QStringLiteral("no building or touch panel of this device in the account"));
    return nullptr;
}

} // namespace halvoro
