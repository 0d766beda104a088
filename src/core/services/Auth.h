#pragma once

#include <cstdint>
#include <memory>

namespace halvoro {

class User;

// The session: who is signed in and under which id this client speaks to boards. The session
// flows (sign-in, synchronisation, saving) arrive with the server services; this holds what the
// records and the board link read of it.
class Auth {
public:
    // The signed-in account, or null before sign-in. Replaced whole at every synchronisation.
    std::shared_ptr<User> user;
    // This client runs as a registered wall touch panel.
    bool touchPanelMode = false;
    // The touch-panel registration's device id, used as the device user id in panel mode.
    std::int64_t touchPanelDeviceId = 0;

    // The id every board message carries as its sender: the panel's device id in touch-panel
    // mode, a guest's per-device id, otherwise the account id; 0 when nobody is signed in.
    std::int64_t deviceUserId() const;

    // Signs out: drops the current account. The full sign-out (store, transports, route)
    // arrives with the session flows.
    void logout();
};

// The application's single session, made at first use.
Auth& auth();

} // namespace halvoro
