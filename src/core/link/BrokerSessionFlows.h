#pragma once

#include "core/support/Json.h"

#include <functional>
#include <optional>
#include <string>

namespace halvoro {

class Building;

// What the broker transport asks of the session and server services when the server pushes
// something or a touch panel is told its token. The services fill it; until one does, each
// request is logged and dropped (never lost silently).
class BrokerSessionFlows {
public:
    virtual ~BrokerSessionFlows() = default;

    // The downloaded server settings ({"mqtt": {...}, "wss": {...}}); none before the first
    // download.
    virtual std::optional<Json> serverSettings() const;
    // Downloads the account again; `onDone` runs only when that succeeded.
    virtual void synchronize(std::function<void()> onDone);
    // Stores the guest session under `uuid`, marks the account a guest and enters the
    // application.
    virtual void admitGuest(const std::string& uuid);
    // Opens `route`, replacing every route on the stack.
    virtual void openRoute(const std::string& route);
    // Keeps the session (after a touch panel got its token).
    virtual void saveSession();
    // A guest asks for access to `building`: ask the administrator and tell the server.
    virtual void askGuestAccess(const Building& building, const Json& request);
    // A message on an item-sharing topic.
    virtual void shareItemMessage(const std::string& topic, const std::string& text);
    // A support-staff notification for the desktop.
    virtual void showNotification(const std::string& title, const std::string& body);
};

} // namespace halvoro
