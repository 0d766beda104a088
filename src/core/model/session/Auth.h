#pragma once

#include "core/model/session/TouchPanelRegistration.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace halvoro {

class Building;
class KnxDevice;
class User;

// Signing out in full: erasing the store, stopping the transports and returning to the first
// page. The session flows of the server services do it.
class SignOutFlow {
public:
    virtual ~SignOutFlow() = default;
    virtual void signOut() = 0;
};

// The session: who is signed in and under which id this client speaks to boards. The
// application object owns the one session; the sign-in, synchronisation and saving flows that
// change it arrive with the server services.
class Auth : public QObject {
    Q_OBJECT

public:
    // The signed-in account, or null before sign-in. Replaced whole at every synchronisation,
    // through `replaceAccount`.
    std::shared_ptr<User> user;
    // This client runs as a registered wall touch panel.
    bool touchPanelMode = false;
    // This computer's wall-panel identity: its device id is the device user id in panel mode,
    // its uid the root of the topics a panel hears, its key text what its server requests are
    // enciphered under.
    TouchPanelRegistration registration;
    // Null until the session flows exist: signing out then only drops the account.
    SignOutFlow* signOutFlow = nullptr;

    // The number of the last phone check, which the sign-in with the code sends.
    std::string mobile;
    // The e-mail address the last phone check returned; "" for none.
    std::string email;
    // How this computer names itself to the server: a new id in every run.
    std::string deviceName = "Windows";
    std::string deviceId;
    // A synchronisation waits for the server.
    bool isSyncing = false;
    // When the last synchronisation answer of this run arrived (ms since the epoch).
    std::optional<std::int64_t> lastSync;
    // The building the building page opens; none: the first.
    std::optional<std::int64_t> selectedBuildingId;

    // The id every board message carries as its sender: the panel's device id in touch-panel
    // mode, a guest's per-device id (drawn at the first read), otherwise the account id; 0 when
    // nobody is signed in.
    std::int64_t deviceUserId() const;
    // Gives a guest session its device id once (`previousId` when it is 1 or more, else a
    // drawn one) and copies it to the guest's entries in the buildings; the account id for
    // any other account, 0 without one.
    std::int64_t ensureGuestDeviceUserId(std::int64_t previousId = 0) const;

    // Drawn guest ids lie in [kFirstGuestId, kFirstGuestId + kGuestIdRange).
    static constexpr std::int64_t kFirstGuestId = 1500000000;
    static constexpr std::int64_t kGuestIdRange = 500000000;

    // The signed-in account's building with this id; null without one or without an account.
    std::shared_ptr<Building> findBuilding(std::int64_t buildingId) const;
    // The signed-in account's board with this uid or id; null without one or without an
    // account.
    KnxDevice* findDevice(const std::string& uid) const;
    std::shared_ptr<KnxDevice> findDeviceById(std::int64_t id) const;

    // Signs out through `signOutFlow`, or drops the account without one.
    void logout();
    // Drops the account and nothing else, as when the application ends.
    void dropAccount() { user.reset(); }
    // Makes `account` the signed-in one and says so: what hears the account's records (its
    // items' signals) hears the new ones.
    void replaceAccount(std::shared_ptr<User> account);

Q_SIGNALS:
    void accountReplaced();
};

} // namespace halvoro
