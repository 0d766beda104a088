#pragma once

#include "core/link/BrokerSessionFlows.h"

namespace halvoro {

class AppRoutes;
class AuthFlows;

// What the broker's server pushes ask of the session: a synchronisation, a guest's admission,
// a page, keeping the session. The rest stays with the transport's own handling until the
// services that answer it exist.
class SessionBrokerFlows final : public BrokerSessionFlows {
public:
    SessionBrokerFlows(AuthFlows& flows, AppRoutes& routes) : flows_(flows), routes_(routes) {}

    void synchronize(std::function<void()> onDone) override;
    void admitGuest(const std::string& uuid) override;
    void openRoute(const std::string& route) override;
    void saveSession() override;

private:
    AuthFlows& flows_;
    AppRoutes& routes_;
};

} // namespace halvoro
