#pragma once

#include <memory>
#include <vector>

namespace halvoro {

class Building;
class URRemote;

// Whether `remote` of `building` has no board to send its codes through: its universal remote
// item is gone, or that item has no board, or its board's id is 0.
bool remoteWithoutDevice(const Building& building, const URRemote& remote);

// The remotes of `building`'s list that have no board to send through, in list order.
std::vector<std::shared_ptr<URRemote>> remotesWithoutDevice(const Building& building);

} // namespace halvoro
