#pragma once

#include "core/link/BrokerSessionFlows.h"

namespace halvoro {

class AppRoutes;
class AuthFlows;
class ItemShareController;
class MainService;

// What the broker transport asks of the session: the server settings, and what the server's
// pushes ask: a synchronisation, a guest's admission, a page, keeping the session; and the
// messages of item sharing. The rest stays
// with the transport's own handling until the services that answer it exist.
class SessionBrokerFlows final : public BrokerSessionFlows {
public:
    // Holds on to each part; none is used before the transports run.
    SessionBrokerFlows(AuthFlows& flows, MainService& mainService, AppRoutes& routes,
                       ItemShareController& sharing)
        : flows_(flows), mainService_(mainService), routes_(routes), sharing_(sharing) {}

    std::optional<Json> serverSettings() const override;
    void synchronize(std::function<void()> onDone) override;
    void admitGuest(const std::string& uuid) override;
    void openRoute(const std::string& route) override;
    void saveSession() override;
    void shareItemMessage(const std::string& topic, const std::string& text) override;

private:
    AuthFlows& flows_;
    MainService& mainService_;
    AppRoutes& routes_;
    ItemShareController& sharing_;
};

} // namespace halvoro
