/*
 * Hands each request of the broker transport to the session service that answers it:
 * synchronising, guests and saving go to the authentication flows, pages to the routes, and share
 * messages to the sharing controller.
 */
#include "core/services/session/SessionBrokerFlows.h"

#include "core/services/session/AppRoutes.h"
#include "core/services/session/AuthFlows.h"
#include "core/services/session/MainService.h"
#include "core/services/sharing/ItemShareController.h"
#include "core/support/JsonCodec.h"

namespace halvoro {

std::optional<Json> SessionBrokerFlows::serverSettings() const {
    // None while the main service holds no settings; otherwise the caller gets its own copy.
    if (!mainService_.serverSettings) return std::nullopt;
    return *mainService_.serverSettings;
}

void SessionBrokerFlows::synchronize(std::function<void()> onDone) {
    flows_.synchronize(std::move(onDone));
}

void SessionBrokerFlows::admitGuest(const std::string& uuid) {
    flows_.admitGuest(uuid);
}

void SessionBrokerFlows::openRoute(const std::string& route) {
    routes_.replaceAll(route);
}

void SessionBrokerFlows::saveSession() {
    flows_.save();
}

void SessionBrokerFlows::shareItemMessage(const std::string& topic, const std::string& text) {
    // Topics are not filtered here, because the controller itself drops those that are not share
    // topics.
    sharing_.listenToMqtt(topic, text);
}

} // namespace halvoro
