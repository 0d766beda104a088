/*
 * Picks the id this client uses towards boards, with panel mode ahead of any signed-in account,
 * and holds the shared session.
 */
#include "core/services/Auth.h"

#include "core/model/User.h"

namespace halvoro {

std::int64_t Auth::deviceUserId() const {
    if (touchPanelMode) return touchPanelDeviceId;
    if (!user) return 0;
    return user->guest ? user->guestDeviceUserId : user->id;
}

void Auth::logout() {
    user.reset();
}

Auth& auth() {
    static Auth session;
    return session;
}

} // namespace halvoro
