/*
 * Keeps which building is open and turns presence sensed by the account's items into a motion mark
 * on their region that ends by itself. A sensed item reaches `presenceAt`, which hands its region
 * to `setMoveDetected`; that sets the mark, emits `changed` and leaves a timer on the clock to
 * undo both. Building lookups go through the `Auth` passed in, so they follow the account signed
 * in at that moment.
 */
#include "core/model/building/BuildingController.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/layout/Region.h"
#include "core/model/session/Auth.h"
#include "core/support/Clock.h"

#include <QPointer>

#include <stdexcept>

namespace halvoro {

BuildingController::BuildingController(const Auth& auth, Clock& clock, QObject* parent)
    : QObject(parent), auth_(auth), clock_(clock) {
    connect(&auth_, &Auth::accountReplaced, this, &BuildingController::hearPresence);
    // The signal tells only of later replacements, so the items of an account already signed in
    // are connected here.
    hearPresence();
}

void BuildingController::hearPresence() {
    if (!auth_.user) return;
    // The items of a replaced account go with it, and their connections with them.
    for (const auto& building : auth_.user->buildings) {
        if (!building) continue;
        for (const auto& item : building->items())
            if (item && item->sensesPresence())
                connect(item.get(), &Item::presenceSensed, this,
                        [this, sensor = item.get()] { presenceAt(*sensor); });
    }
}

std::shared_ptr<Building> BuildingController::selectedBuilding() const {
    return getBuilding(selectedBuildingId);
}

std::shared_ptr<Building> BuildingController::getBuilding(std::int64_t id) const {
    auto building = auth_.findBuilding(id);
    if (!building) throw std::runtime_error("no building " + std::to_string(id));
    return building;
}

void BuildingController::setMoveDetected(const std::shared_ptr<Region>& region) {
    // Returning before a second timer starts keeps one timer per mark: motion at 0 s and again at
    // 2 s still clears at 3 s.
    if (!region || region->moveDetected) return;
    region->moveDetected = true;
    notifyChanged();
    // The account may be replaced within the 3 s: then the region is gone and nothing is left
    // to clear.
    std::weak_ptr<Region> weakRegion = region;
    QPointer<BuildingController> self(this);
    clock_.singleShot(motionMarkMs, [weakRegion, self] {
        const auto marked = weakRegion.lock();
        if (!marked || !self) return;
        marked->moveDetected = false;
        self->notifyChanged();
    });
}

void BuildingController::presenceAt(const Item& item) {
    setMoveDetected(item.getRegion());
}

bool BuildingController::firstOpening(const std::shared_ptr<const Building>& building) {
    std::erase_if(opened_, [](const auto& record) { return record.expired(); });
    // Two pointers of which neither orders before the other share one owner. The weak record keeps
    // that owner's control block in being, so a new building at a reused address is not taken for
    // the old one.
    for (const auto& record : opened_)
        if (!record.owner_before(building) && !building.owner_before(record)) return false;
    opened_.push_back(building);
    return true;
}

} // namespace halvoro
