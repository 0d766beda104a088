#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace halvoro {

class Auth;
class AuthFlows;
class ServerGateway;
class TouchPanel;
struct TouchPanelConfig;

// What an administrator sets of a wall panel, kept on the server: the panel's access and
// regions. A save the server took is followed by the panel's call to synchronise and the
// account's own synchronisation, so that panel and screens show what the server holds.
class TouchPanelAccessService {
public:
    struct Parts {
        Auth& auth;
        ServerGateway& server;
        AuthFlows& flows;
    };
    // True once the server said "ok" (then after the account's synchronisation ended).
    using Done = std::function<void(bool saved)>;

    explicit TouchPanelAccessService(Parts parts);
    ~TouchPanelAccessService();
    TouchPanelAccessService(const TouchPanelAccessService&) = delete;
    TouchPanelAccessService& operator=(const TouchPanelAccessService&) = delete;

    // {"scene": the access name, "settings": 1, "security": 1, "sms": 1 (each only when set),
    // "regions"}.
    static Json accessBody(const TouchPanelConfig& config,
                           const std::vector<std::int64_t>& regions);
    // `Urls::editTouchPanel` at the panel's id with the panel's configuration and `regions`.
    void save(const std::shared_ptr<TouchPanel>& panel, const std::vector<std::int64_t>& regions,
              Done done);

private:
    Parts parts_;
    // Answers that arrive after this service went find it gone.
    std::shared_ptr<TouchPanelAccessService*> self_;
};

} // namespace halvoro
