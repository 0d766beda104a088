/*
 * Runs down the support minutes of the account's buildings, one per tick of the clock timer. A
 * tick first counts down and collects the ids of buildings whose access has ended, then removes
 * them together, saves the session and leaves the page if the selected building was among them.
 * Without a signed-in account, or with nothing ended, a tick neither saves nor changes the route.
 */
#include "core/services/session/SupportAccessCountdown.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "core/services/session/AppRoutes.h"
#include "core/services/session/AuthFlows.h"
#include "core/support/AppLogger.h"

#include <algorithm>
#include <vector>

namespace halvoro {

namespace {

// Reached only as support staff: an active employee of the building and none of its users.
bool onlyAsSupport(const Building& building, const User& account) {
    if (!building.isEmployee(&account)) return false;
    return std::none_of(building.users.begin(), building.users.end(),
                        [&account](const auto& user) { return user && user->id == account.id; });
}

} // namespace

void SupportAccessCountdown::start() {
    timer_.start(kTickMs, [this] { tick(); });
}

void SupportAccessCountdown::tick() {
    const auto account = parts_.auth.user;
    if (!account) return;
    std::vector<std::int64_t> ended;
    // Walks a copy of the list, but the pointers are shared, so the decrement reaches the
    // session's own buildings.
    for (const auto& building : std::vector(account->buildings)) {
        if (!building) continue;
        try {
            // From 3 the ticks give 2, then 1, and the third tick ends the access. A count of 0 or
            // below is left alone, as is a 1 where the account is also one of the building's
            // users.
            if (building->supportMinutes > 1)
                --building->supportMinutes;
            else if (building->supportMinutes == 1 && onlyAsSupport(*building, *account))
                ended.push_back(building->id);
        } catch (const std::exception& error) {
            AppLogger::e(QStringLiteral("support countdown: %1").arg(error.what()));
        }
    }
    if (ended.empty()) return;
    const auto& open = parts_.auth.selectedBuildingId;
    // With no building selected nothing counts as open, and the user stays on the current page.
    const bool openEnded = open && std::find(ended.begin(), ended.end(), *open) != ended.end();
    std::erase_if(account->buildings, [&ended](const auto& building) {
        return building && std::find(ended.begin(), ended.end(), building->id) != ended.end();
    });
    parts_.flows.save();
    if (openEnded && parts_.routes.current() != "/dashboard")
        parts_.routes.replaceAll("/dashboard");
}

} // namespace halvoro
