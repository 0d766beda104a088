/*
 * Answers who is signed in, which sender id this client uses, and which building or board of the
 * account matches an id. Lookups go through the current `user`, so they follow a replaced account
 * and give null without one. A guest's sender id is settled on first use: kept if present, else
 * taken from a previous id, else drawn at random, and then copied into the guest's own member
 * entries.
 */
#include "core/model/session/Auth.h"

#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/session/SessionContext.h"

#include <QRandomGenerator>

namespace halvoro {

namespace {

// Whether a member entry of any of `account`'s buildings already goes by `candidate`.
bool deviceUserIdExists(const User& account, std::int64_t candidate) {
    // All three ids of a member are compared, since a match with one of them would make two users
    // look alike.
    for (const auto& building : account.buildings) {
        if (!building) continue;
        for (const auto& member : building->users)
            if (member && (member->id == candidate || member->buildingUserId == candidate ||
                           member->guestDeviceUserId == candidate))
                return true;
    }
    return false;
}

// A guest id from the system's cryptographic source, not taken by a member if 20 draws allow.
std::int64_t drawGuestDeviceUserId(const User& account) {
    constexpr int kDraws = 20;
    std::int64_t candidate = 0;
    for (int draw = 0; draw < kDraws; ++draw) {
        // The upper bound is exclusive, so draws run from 1500000000 to 1999999999, which still
        // fits a signed 32-bit integer.
        candidate = Auth::kFirstGuestId +
                    std::int64_t(QRandomGenerator::system()->bounded(quint64(Auth::kGuestIdRange)));
        if (!deviceUserIdExists(account, candidate)) break;
    }
    return candidate;
}

// The guest's id reaches its own guest entries, so the boards' member lists agree with it.
void copyGuestIdToBuildings(const User& account) {
    // Ids below 1 count as unset; without this check an unset building user id could match guest
    // entries that also lack one.
    if (account.guestDeviceUserId < 1 || account.buildingUserId < 1) return;
    for (const auto& building : account.buildings) {
        if (!building) continue;
        for (const auto& member : building->users)
            if (member && member->role == "guest" &&
                member->buildingUserId == account.buildingUserId)
                member->guestDeviceUserId = account.guestDeviceUserId;
    }
}

} // namespace

std::int64_t Auth::deviceUserId() const {
    // Panel mode comes first, so the panel's id is used even when an account is signed in.
    if (touchPanelMode) return registration.deviceId;
    if (!user) return 0;
    return user->guest ? ensureGuestDeviceUserId() : user->id;
}

std::int64_t Auth::ensureGuestDeviceUserId(std::int64_t previousId) const {
    if (!user) return 0;
    if (!user->guest) return user->id;
    if (user->guestDeviceUserId < 1)
        user->guestDeviceUserId = previousId >= 1 ? previousId : drawGuestDeviceUserId(*user);
    // Runs on every call, not just after a draw, so entries in newly loaded buildings also receive
    // the id. The method can be const because it changes the account `user` points to, not the
    // pointer.
    copyGuestIdToBuildings(*user);
    return user->guestDeviceUserId;
}

std::shared_ptr<Building> Auth::findBuilding(std::int64_t buildingId) const {
    return user ? user->findBuilding(buildingId) : nullptr;
}

KnxDevice* Auth::findDevice(const std::string& uid) const {
    if (!user) return nullptr;
    // The caller gets a pointer it does not own and should not keep past a replacement of the
    // account.
    for (const auto& board : user->devices())
        if (board && board->uid == uid) return board.get();
    return nullptr;
}

std::shared_ptr<KnxDevice> Auth::findDeviceById(std::int64_t id) const {
    return user ? user->findDevice(id) : nullptr;
}

void Auth::logout() {
    if (signOutFlow)
        signOutFlow->signOut();
    else
        dropAccount();
}

void Auth::replaceAccount(std::shared_ptr<User> account) {
    user = std::move(account);
    // Emitted after the assignment, so a directly connected listener that looks at `user` finds
    // the new account.
    Q_EMIT accountReplaced();
}

User* SessionContext::user() const {
    return auth ? auth->user.get() : nullptr;
}

} // namespace halvoro
