/*
 * Scans the building's boards in list order, skipping null entries, so the first of two equal ids
 * wins.
 */
#include "core/model/board/BoardLookup.h"

#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"

namespace halvoro {

KnxDevice* findBoard(const Building& building, std::int64_t boardId) {
    for (const auto& device : building.devices)
        if (device && device->id == boardId) return device.get();
    return nullptr;
}

} // namespace halvoro
