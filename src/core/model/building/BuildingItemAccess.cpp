/*
 * Decides what an account may reach in a building: a single item, the alarm panels, or the music.
 * An item is judged by the access type that guards it, the panels by the users entered on them,
 * and music by the regions marked as allowed. The last two search the building's panels and
 * players and stop at the first that grants.
 */
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/items/security/Security.h"
#include "core/model/layout/Region.h"

#include <algorithm>

namespace halvoro {

namespace {

bool holdsId(const std::vector<std::int64_t>& ids, std::int64_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

bool Building::checkItemAccess(const Item& item) const {
    // An item that names no guarding access is open to everyone; otherwise the building's own
    // access check decides.
    const std::optional<AccessTypes> guard = item.guardingAccess();
    return !guard || checkAccess(*guard);
}

bool Building::securityGranted(const User& account) const {
    const bool employee = isEmployee(&account);
    for (const auto& panel : getSecurities()) {
        const auto& panelUsers = panel->fillOptions().users;
        // For an employee a panel with at least one user is enough, whoever that is; another
        // account must be listed by its own id.
        if (employee ? !panelUsers.empty()
                     : std::any_of(panelUsers.begin(), panelUsers.end(),
                                   [&account](const SecurityUser& panelUser) {
                                       return panelUser.userId == account.id;
                                   }))
            return true;
    }
    return false;
}

bool Building::musicGranted() const {
    std::vector<std::int64_t> allowedRegions;
    for (const auto& region : regions)
        if (region && region->allowed) allowedRegions.push_back(region->id);
    if (allowedRegions.empty()) return false;
    const auto players = getMusicPlayers();
    return std::any_of(players.begin(), players.end(), [&allowedRegions](const auto& player) {
        return holdsId(allowedRegions, player->regionId) ||
               std::any_of(player->channels.begin(), player->channels.end(),
                           [&allowedRegions](const MusicChannel& channel) {
                               // A channel with region id 0 belongs to no region and is passed
                               // over. With regions 4 and 7 allowed, a player in region 2 with
                               // channels in 0 and 7 is granted through the 7.
                               return channel.regionId != 0 &&
                                      holdsId(allowedRegions, channel.regionId);
                           });
    });
}

} // namespace halvoro
