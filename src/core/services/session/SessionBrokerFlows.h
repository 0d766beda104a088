#pragma once

#include "core/link/BrokerSessionFlows.h"

namespace halvoro {

class AppRoutes;
class AuthFlows;
class MainService;

// What the broker transport asks of the session: the server settings, and what the server's
// pushes ask: a synchronisation, a guest's admission, a page, keeping the session. The rest stays
// with the transport's own handling until the services that answer it exist.
class SessionBrokerFlows final : public BrokerSessionFlows {
public:
    // Holds on to each part; none is used before the transports run.
    SessionBrokerFlows(AuthFlows& flows, MainService& mainService, AppRoutes& routes)
        : flows_(flows), mainService_(mainService), routes_(routes) {}

    std::optional<Json> serverSettings() const override;
    void synchronize(std::function<void()> onDone) override;
    void admitGuest(const std::string& uuid) override;
    void openRoute(const std::string& route) override;
    void saveSession() override;

private:
    AuthFlows& flows_;
    MainService& mainService_;
    AppRoutes& routes_;
};

} // namespace halvoro
