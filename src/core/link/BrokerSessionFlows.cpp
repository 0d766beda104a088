/*
 * Supplies the default behaviour of the broker's requests, for a derived class to override: each
 * action logs what was dropped and returns, while serverSettings() quietly answers that there are
 * none.
 */
#include "core/link/BrokerSessionFlows.h"

#include "core/support/AppLogger.h"

namespace halvoro {
namespace {

void dropped(const char* what) {
    AppLogger::i(QStringLiteral("broker: %1 has no handler yet, dropped").arg(QLatin1String(what)));
}

} // namespace

std::optional<Json> BrokerSessionFlows::serverSettings() const {
    return std::nullopt;
}

// The callback is left unnamed and is not run, because it stands for a successful synchronisation
// and none took place here.
void BrokerSessionFlows::synchronize(std::function<void()>) {
    dropped("a synchronisation");
}

void BrokerSessionFlows::admitGuest(const std::string&) {
    dropped("a guest admission");
}

void BrokerSessionFlows::openRoute(const std::string&) {
    dropped("a route");
}

void BrokerSessionFlows::saveSession() {
    dropped("saving the session");
}

void BrokerSessionFlows::askGuestAccess(const Building&, const Json&) {
    dropped("a guest's access request");
}

void BrokerSessionFlows::shareItemMessage(const std::string&, const std::string&) {
    dropped("an item-sharing message");
}

void BrokerSessionFlows::showNotification(const std::string&, const std::string&) {
    dropped("a staff notification");
}

} // namespace halvoro
