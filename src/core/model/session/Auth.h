#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace halvoro {

class Building;
class KnxDevice;
class User;

// The session: who is signed in and under which id this client speaks to boards. The
// application object owns the one session; the sign-in, synchronisation and saving flows that
// change it arrive with the server services.
class Auth {
public:
    // The signed-in account, or null before sign-in. Replaced whole at every synchronisation.
    std::shared_ptr<User> user;
    // This client runs as a registered wall touch panel.
    bool touchPanelMode = false;
    // The touch-panel registration's device id, used as the device user id in panel mode.
    std::int64_t touchPanelDeviceId = 0;
    // The touch-panel registration's uid, under which a panel hears its token and sync requests.
    std::string touchPanelUid;

    // The id every board message carries as its sender: the panel's device id in touch-panel
    // mode, a guest's per-device id, otherwise the account id; 0 when nobody is signed in.
    std::int64_t deviceUserId() const;

    // The signed-in account's building with this id; null without one or without an account.
    std::shared_ptr<Building> findBuilding(std::int64_t buildingId) const;
    // The signed-in account's board with this uid or id; null without one or without an
    // account.
    KnxDevice* findDevice(const std::string& uid) const;
    std::shared_ptr<KnxDevice> findDeviceById(std::int64_t id) const;

    // Signs out: drops the current account. The full sign-out (store, transports, route)
    // arrives with the session flows.
    void logout();
};

} // namespace halvoro
