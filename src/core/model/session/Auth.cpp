#include "core/model/session/Auth.h"

#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/session/SessionContext.h"

namespace halvoro {

std::int64_t Auth::deviceUserId() const {
    if (touchPanelMode) return touchPanelDeviceId;
    if (!user) return 0;
    return user->guest ? user->guestDeviceUserId : user->id;
}

std::shared_ptr<Building> Auth::findBuilding(std::int64_t buildingId) const {
    return user ? user->findBuilding(buildingId) : nullptr;
}

KnxDevice* Auth::findDevice(const std::string& uid) const {
    if (!user) return nullptr;
    for (const auto& board : user->devices())
        if (board && board->uid == uid) return board.get();
    return nullptr;
}

std::shared_ptr<KnxDevice> Auth::findDeviceById(std::int64_t id) const {
    if (!user) return nullptr;
    for (const auto& board : user->devices())
        if (board && board->id == id) return board;
    return nullptr;
}

void Auth::logout() {
    user.reset();
}

User* SessionContext::user() const {
    return auth ? auth->user.get() : nullptr;
}

} // namespace halvoro
