#pragma once

#include "core/support/AppVersion.h"
#include "core/support/ClockTimer.h"
#include "core/support/ServerGateway.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace halvoro {

// The forced-update check: asks the server for the newest version, remembers it, and sends the
// user to the update page once a forced version's deadline has passed.
class UpdateCheck {
public:
    // Replaces the whole page stack with a route.
    using ReplaceRoutes = std::function<void(const std::string& route)>;

    static constexpr std::int64_t kStartDelayMs = 5000;
    static constexpr const char* kUpdateRoute = "/update";

    // `gateway`, `clock` and `statics` outlive it.
    UpdateCheck(ServerGateway& gateway, Clock& clock, AppStatics& statics,
                ReplaceRoutes replaceRoutes);

    // Runs checkForUpdate once, kStartDelayMs from now.
    void start();
    // Never fails to the caller: no connection, a failed request or an answer that cannot be
    // read ends it without effect.
    void checkForUpdate();

private:
    void handle(const QByteArray& answer);

    ServerGateway& gateway_;
    Clock& clock_;
    AppStatics& statics_;
    ReplaceRoutes replaceRoutes_;
    ClockTimer startTimer_;
    // Answers that arrive after this check is gone find it expired.
    std::shared_ptr<UpdateCheck*> self_ = std::make_shared<UpdateCheck*>(this);
};

} // namespace halvoro
