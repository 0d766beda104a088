/*
 * Completes the buildings of a record once it is read: it settles whether the account administers
 * a building, which regions it may see and what role each board has, then passes the context on.
 * The administrator flag must be set first, because the region step reads it. Buildings, and items
 * in the separate initItems run, are handled one by one, so an exception is logged and the next
 * one still gets its turn.
 */
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/layout/Region.h"
#include "core/model/session/Auth.h"
#include "core/model/session/SessionContext.h"
#include "core/support/AppLogger.h"

#include <algorithm>

namespace halvoro {

namespace {

bool contains(const std::vector<std::int64_t>& ids, std::int64_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// With the building's deviceId 5, board 5 is Building and board 8 is Dependent; with deviceId 0,
// board 8 is Independent.
DeviceMode modeOf(const KnxDevice& device, const Building& building) {
    if (device.id == building.deviceId) return DeviceMode::Building;
    return building.deviceId != 0 ? DeviceMode::Dependent : DeviceMode::Independent;
}

} // namespace

void User::prepareBuildings() {
    for (const auto& building : buildings) {
        if (!building) continue;
        try {
            prepareBuilding(*building);
        } catch (const std::exception& error) {
            AppLogger::e(
                QStringLiteral("building %1 not prepared: %2").arg(building->id).arg(error.what()));
        }
    }
}

void User::prepareBuilding(Building& building) const {
    building.isAdmin = building.userId == id || building.isEmployee(this);
    markAllowedRegions(building);
    for (const auto& device : building.devices) {
        if (!device) continue;
        // A plain address that keeps nothing alive: it is valid only while the building exists.
        device->building = &building;
        device->deviceMode = modeOf(*device, building);
    }
    building.attach(context);
}

void User::markAllowedRegions(Building& building) const {
    const auto setAll = [&building](const auto& allowedFor) {
        for (const auto& region : building.regions)
            if (region) region->allowed = allowedFor(region->id);
    };
    // Tested before the administrator flag, so on a wall panel the configuration decides even for
    // an administrator. Without one, no region is allowed.
    if (context && context->auth && context->auth->touchPanelMode) {
        setAll([this](std::int64_t regionId) {
            return tpConfig.has_value() && contains(tpConfig->regions, regionId);
        });
        return;
    }
    if (building.isAdmin) {
        setAll([](std::int64_t) { return true; });
        return;
    }
    const auto member =
        std::find_if(building.users.begin(), building.users.end(),
                     [this](const auto& entry) { return entry && entry->id == id; });
    // An account that is not among the members leaves the regions' flags as they were.
    if (member == building.users.end()) return;
    const auto& memberRegions = (*member)->regions;
    // The list comes from the member's entry in this building, not from the account's own record.
    // With regions 2 and 5, region 5 is allowed and region 3 is not.
    setAll([&memberRegions](std::int64_t regionId) {
        return !memberRegions || contains(*memberRegions, regionId);
    });
}

void User::initItems() {
    for (const auto& building : buildings) {
        if (!building) continue;
        for (const auto& item : building->items()) {
            if (!item) continue;
            try {
                item->initItem();
            } catch (const std::exception& error) {
                AppLogger::e(
                    QStringLiteral("item %1 not initialised: %2").arg(item->id).arg(error.what()));
            }
        }
    }
}

} // namespace halvoro
