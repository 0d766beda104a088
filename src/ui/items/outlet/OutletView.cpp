/*
 * Chooses an outlet's picture path from its state and its stored icon style.
 */
#include "ui/items/outlet/OutletView.h"

#include "core/model/building/Building.h"
#include "core/model/items/outlet/Outlet.h"

namespace halvoro {

QString outletPicturePath(const Outlet& outlet) {
    const bool on = outlet.st != 0;
    const Building* building = outlet.getBuilding();
    // No building and no stored style both end at the plain socket.
    if (const auto style = building ? building->setting.itemView(outlet.id) : std::nullopt)
        return itemViewImagePath(*style, on);
    return imagePath(on ? ImagesList::SocketOn : ImagesList::SocketOff);
}

} // namespace halvoro
