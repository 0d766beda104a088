#pragma once

#include "core/support/JsonCodec.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace halvoro::fakeapi {

class AccountStore;

// A device signed in with a guest code.
struct GuestSession {
    std::int64_t id = 0;
    std::int64_t buildingId = 0;
    std::int64_t buildingUserId = 0;
    std::string name;
    // The login id of a guest who waits for an administrator's confirmation; "" when none
    // was asked for.
    std::string loginId;
    bool waiting = false;
};

// Guest codes of buildings' guest accesses and the sessions signed in with them.
class GuestDesk {
public:
    // `guests`: the fixture's list of {"code", "buildingUserId", "confirm"?}; a code with
    // "confirm" true makes its guests wait for an administrator. Guest tokens are enciphered
    // for `guestMobile`, the number the client keeps for a guest until it synchronises.
    GuestDesk(AccountStore& accounts, std::string guestMobile, const Json& guests);

    const std::string& guestMobile() const { return guestMobile_; }

    // The reply to a guest sign-in: {"token", "building_id", "login"}; JSON null for a code
    // that is not (or no longer) valid.
    Json login(const std::string& code);
    GuestSession* holderOf(std::string_view plainToken);
    // The guest's user record: the owner's record holding only the guest's building.
    Json userRecord(const GuestSession& session);

    // The code of a guest access; a new one, revoking the old, when `fresh` or when it has
    // none. None when no building has that access.
    std::optional<std::string> code(std::int64_t buildingUserId, bool fresh);
    Json sessions(std::int64_t buildingUserId) const;
    bool removeSession(std::int64_t sessionId);
    void clearSessions(std::int64_t buildingUserId);
    // An administrator lets in the guest who waits with `loginId`, naming the device.
    bool confirm(const std::string& loginId, const std::string& name);

private:
    struct Access {
        std::int64_t buildingUserId = 0;
        bool confirm = false;
    };
    AccountStore& accounts_;
    std::string guestMobile_;
    std::map<std::string, Access> codes_;
    std::map<std::int64_t, GuestSession> sessions_;
    std::map<std::string, std::int64_t, std::less<>> tokens_;
    std::int64_t lastSessionId_ = 0;
};

} // namespace halvoro::fakeapi
