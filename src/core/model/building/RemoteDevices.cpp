/*
 * Judges a remote by following its item id to the universal remote item and from there to that
 * item's board. The list function applies the same test to each remote of the building.
 */
#include "core/model/building/RemoteDevices.h"

#include "core/model/board/BoardLookup.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/URRemote.h"

namespace halvoro {

bool remoteWithoutDevice(const Building& building, const URRemote& remote) {
    const auto item = findUniversalRemote(building, remote.itemId);
    if (!item) return true;
    const KnxDevice* board = findBoard(building, item->deviceId);
    return !board || board->id == 0;
}

// The result shares ownership of the remotes, so they stay usable after the building's list
// changes.
std::vector<std::shared_ptr<URRemote>> remotesWithoutDevice(const Building& building) {
    std::vector<std::shared_ptr<URRemote>> found;
    for (const auto& remote : building.remotes.remoteList())
        if (remoteWithoutDevice(building, *remote)) found.push_back(remote);
    return found;
}

} // namespace halvoro
