/*
 * Answers the board queries that reach beyond the record itself. Catalogue lookups go from context
 * to its user and search by the ids stored in the board, so a missing context, user or entry ends
 * in null, which hv turns into a fixed text. setDeviceType builds on items, which filters the
 * building's list by board id.
 */
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/catalogue/Version.h"
#include "core/model/item/Item.h"
#include "core/model/session/SessionContext.h"

#include <algorithm>
#include <stdexcept>

namespace halvoro {

const Version* KnxDevice::getVersion() const {
    const User* user = context ? context->user() : nullptr;
    return user ? user->findVersion(versionId) : nullptr;
}

const VersionDefault* KnxDevice::getVersionDefault() const {
    const User* user = context ? context->user() : nullptr;
    return user ? user->findVersionDefault(versionDefaultId) : nullptr;
}

std::string KnxDevice::hv() const {
    const Version* version = getVersion();
    return version ? version->typeName : "نامشخص";
}

std::string KnxDevice::setDeviceType() const {
    // A board not yet placed in a building carries no items to look at.
    if (deviceMode == DeviceMode::Building || !building) return "/Building";
    // items throws without a building, so the test above has to come first.
    const auto carried = items();
    const bool carriesPlayer = std::any_of(carried.begin(), carried.end(),
                                           [](const auto& item) { return item->playsMusic(); });
    return carriesPlayer ? "/Music" : "/Building";
}

std::vector<std::shared_ptr<Item>> KnxDevice::items() const {
    if (!building) throw std::logic_error("board " + std::to_string(id) + " has no building");
    std::vector<std::shared_ptr<Item>> out;
    // Null entries are skipped; the copied shared pointers keep the items alive for the caller.
    for (const auto& item : building->items())
        if (item && item->deviceId == id) out.push_back(item);
    return out;
}

} // namespace halvoro
