#pragma once

#include "core/support/Json.h"

#include <QObject>
#include <QStringList>

#include <cstdint>
#include <string>

class QByteArray;

namespace halvoro {

class AppRoutes;
class Auth;
class AuthFlows;
class Building;
class Clock;
class ItemShareController;
class MQTTServer;
class Snackbar;

// The codes of the server's pushes on its topics.
enum class ServerCommandTypes {
    Tickets = 18,
    Notifications = 19,
    GuestLoginConfirmation = 20,
    NewQrCode = 21,
    AdminConfirmation = 22,
    AppSyncRequest = 23,
};

// What the server and the installer push through the broker, each to its owner: item-sharing
// messages, a wall panel's token and synchronisation, staff notifications, and the server's
// commands on "server/..." topics (ticket messages, a renewed guest QR code, a waiting guest's
// admission, a synchronisation the server asks for).
class ServerPushes final : public QObject {
    Q_OBJECT
public:
    struct Parts {
        Auth& auth;
        AuthFlows& flows;
        AppRoutes& routes;
        ItemShareController& sharing;
        const Snackbar& snackbar;
        const Clock& clock;
        // Mobile numbers whose staff notifications are not shown.
        const QStringList& mutedNotificationMobiles;
    };
    static constexpr std::int64_t kPageHoldMs = 20000;

    // Hears every message of `broker` (null: none).
    ServerPushes(Parts parts, MQTTServer* broker);

    // One message heard on the broker, whatever its topic; what is not for the services is left
    // alone.
    void handleMessage(const std::string& topic, const QByteArray& payload);
    // A server command {"command", "value"} pushed on `topic`.
    void handleServerCommand(const std::string& topic, const Json& push);

    // A synchronisation the server asks for in the next 20 s leaves the current page as it is:
    // the user and guest dialogs create or delete users, which makes the server ask.
    void holdPageAfterSync();

Q_SIGNALS:
    // A ticket's message on the user's topic, for the open conversation.
    void ticketPushed(const std::string& topic, const std::string& json);
    // A guest's QR code was renewed, for the guest dialog that shows it.
    void qrCodeRenewed(std::int64_t buildingUserId, const std::string& uuid);
    // A guest asks to enter building `buildingId`: the administrator is asked whether to admit
    // `name` (`requestId` names the request), under `guestName` as offered.
    void guestAccessAsked(std::int64_t buildingId, const std::string& requestId,
                          const std::string& name, const std::string& guestName);
    // A notification for support staff, for the desktop.
    void staffNotified(const std::string& title, const std::string& body);

private:
    void handleTouchPanel(const std::string& topic, const QByteArray& payload);
    void handleNotification(const QByteArray& payload);
    // The account's building named by the topic's third segment; null when none.
    const Building* buildingOfTopic(const std::string& topic) const;

    Parts parts_;
    // Until when a pushed synchronisation leaves the page alone (ms since the epoch).
    std::int64_t holdPageUntilMs_ = 0;
};

} // namespace halvoro
