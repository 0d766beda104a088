/*
 * Sends this panel's regular beat to its master and acts on the find and registration messages
 * heard on the LAN. The constructor registers both kinds with the router. A find message must
 * first come from the address of one of the user's boards; it may then switch on panel mode, be
 * read as a master's command and update panel items, in that order. Registration messages are
 * passed on as a signal. The beat is a chain of single timer shots, kept alive by the shared token
 * in beat_.
 */
#include "core/services/TouchPanelManager.h"

#include "core/link/BoardMessage.h"
#include "core/link/BoardMessageRouter.h"
#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/link/CommunicationManager.h"
#include "core/link/LocalUDP.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/items/touchpanel/TouchPanel.h"
#include "core/model/session/Auth.h"
#include "core/model/store/StorageManager.h"
#include "core/model/store/StoreKeys.h"
#include "core/protocol/mqtt/COMM_TP_FIND.h"
#include "core/support/AppLogger.h"
#include "core/support/Clock.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <QMetaMethod>

namespace halvoro {
namespace {

// Just a JSON true counts: a missing key, the number 1 or the text "true" gives false.
bool isTrue(const Json& message, std::string_view key) {
    const Json* value = json::find(message, key);
    return value && value->is_boolean() && value->get<bool>();
}

// The message's "uid" when it is a text.
const std::string* uidOf(const Json& message) {
    const Json* uid = json::find(message, "uid");
    return uid && uid->is_string() ? &uid->get_ref<const std::string&>() : nullptr;
}

} // namespace

TouchPanelManager::TouchPanelManager(Parts parts, QHostAddress master)
    : masterAddress(std::move(master)), parts_(parts) {
    // Wall panels speak plain on the LAN, for no board.
    const BoardMessageRouter::Route panels{
        .path = BoardMessageRouter::Path::LanOnly, .reachesItems = false, .needsBoard = false};
    parts_.messages.handle(CommandTypes::COMM_TP_REGISTER, panels,
                           [this](const BoardMessage& message) {
                               handleRegistrationCommand(message.json(), message.origin().sender);
                           });
    parts_.messages.handle(CommandTypes::COMM_TP_FIND, panels, [this](const BoardMessage& message) {
        handleTPFind(message.json(), message.origin().sender, message.origin().authenticated);
    });
}

TouchPanelManager::~TouchPanelManager() = default;

// The new token expires the old one, so a tick still pending from an earlier start does nothing
// and one chain remains.
void TouchPanelManager::touchPanelPingStart() {
    beat_ = std::make_shared<int>(0);
    scheduleBeat();
}

void TouchPanelManager::scheduleBeat() {
    std::weak_ptr<int> beat = beat_;
    parts_.clock.singleShot(beatPeriodMs, [this, beat] {
        // This test comes before any use of the manager: the token dies with it, and the clock may
        // fire later.
        if (beat.expired()) return;
        sendBeat();
        // Tested again after sending: had a restart happened meanwhile, scheduling here would take
        // up the new token and run a second chain beside its own.
        if (!beat.expired()) scheduleBeat();
    });
}

void TouchPanelManager::sendBeat() {
    LocalUDP* udp = parts_.boards.localUDP();
    if (!udp) {
        AppLogger::d(QStringLiteral("touch-panel beat not sent: no local link"));
        return;
    }
    COMM_TP_FIND beat(parts_.auth.registration.uid);
    beat.fromTP = true;
    udp->sendCommandToIp(beat, masterAddress);
}

bool TouchPanelManager::fromUsersBoard(const QHostAddress& sender) const {
    const std::shared_ptr<User> user = parts_.auth.user;
    if (!user || sender.isNull()) return false;
    for (const auto& board : user->devices()) {
        // A board for which the link has no session or no address cannot vouch for a sender, so it
        // is passed over.
        const BoardSession* session = board ? parts_.sessions.find(*board) : nullptr;
        if (session && !session->address().isNull() && session->address().isEqual(sender))
            return true;
    }
    return false;
}

void TouchPanelManager::handleTPFind(const Json& message, const QHostAddress& sender,
                                     bool authenticated) {
    if (!fromUsersBoard(sender)) {
        AppLogger::d(QStringLiteral("touch-panel find message from %1 dropped: not a board of "
                                    "the user's buildings")
                         .arg(sender.toString()));
        return;
    }
    Auth& auth = parts_.auth;
    const std::string* uid = uidOf(message);
    // The empty check keeps a device without a uid from matching a message with an empty one.
    if (uid && !auth.registration.uid.empty() && *uid == auth.registration.uid &&
        !auth.touchPanelMode) {
        if (authenticated) {
            becomePanel();
        } else if (!panelModeOffered_) {
            // Set before the signal goes out, so that a repeat of the message arriving while the
            // user is being asked does not ask twice.
            panelModeOffered_ = true;
            Q_EMIT panelModeOffered();
        }
    }
    // Reads the flag afresh, so a message that has just turned panel mode on can also be read as a
    // master's command.
    if (auth.touchPanelMode && isTrue(message, "fromMaster")) readMasterCommand(message);
    if (isTrue(message, "fromTP")) updateTouchPanelItem(message, sender);
}

void TouchPanelManager::becomePanel() {
    parts_.auth.touchPanelMode = true;
    parts_.store.writeString(storeKeys::isTP, "true");
}

void TouchPanelManager::readMasterCommand(const Json& message) const {
    AppLogger::d(QStringLiteral("process Master Command"));
    const std::shared_ptr<User> user = parts_.auth.user;
    if (!user) return;
    // What a newer building or a forced synchronisation should lead to is not decided: the
    // panel only notes it.
    const bool forceSync = isTrue(message, "forceSync");
    const std::int64_t version = json::integer(message, "version", 0);
    // Compares with the first building alone: with its version at 7, a message with 8 is newer,
    // while 7 or no version (read as 0) is not.
    const bool newer = !user->buildings.empty() && user->buildings.front() &&
                       version > user->buildings.front()->version;
    AppLogger::d(
        QStringLiteral("master: forceSync %1, newer building %2").arg(forceSync).arg(newer));
}

void TouchPanelManager::updateTouchPanelItem(const Json& message, const QHostAddress& sender) {
    const std::shared_ptr<User> user = parts_.auth.user;
    const std::string* uid = uidOf(message);
    if (!user || !uid) {
        AppLogger::d(QStringLiteral("touch-panel beat dropped: nobody signed in or no uid"));
        return;
    }
    const std::string address = sender.toString().toStdString();
    for (const auto& building : user->buildings) {
        if (!building) continue;
        // The panel item of that board; a board carries one.
        for (const auto& panel : building->getTouchPanels()) {
            const KnxDevice* board = panel->getDevice();
            if (!board || board->uid != *uid) continue;
            // Leaves this building's panels but goes on to the next building, which may hold an
            // item for the same board.
            panel->heardBeat(address);
            break;
        }
    }
}

void TouchPanelManager::handleRegistrationCommand(const Json& message, const QHostAddress& sender) {
    // Without a listener the signal would vanish silently; the check makes the drop show in the
    // log.
    if (!isSignalConnected(QMetaMethod::fromSignal(&TouchPanelManager::registrationHeard))) {
        AppLogger::d(QStringLiteral("touch-panel registration dropped: the page is closed"));
        return;
    }
    Q_EMIT registrationHeard(message, sender);
}

} // namespace halvoro
