#include "core/model/building/BuildingController.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/layout/Region.h"
#include "core/services/Auth.h"

#include <QPointer>
#include <QTimer>

#include <stdexcept>

namespace halvoro {

BuildingController::BuildingController(Scheduler scheduler, QObject* parent)
    : QObject(parent), scheduler_(std::move(scheduler)) {
    if (!scheduler_)
        scheduler_ = [this](int ms, std::function<void()> action) {
            QTimer::singleShot(ms, this, std::move(action));
        };
}

std::shared_ptr<Building> BuildingController::selectedBuilding() const {
    return getBuilding(selectedBuildingId);
}

std::shared_ptr<Building> BuildingController::getBuilding(std::int64_t id) const {
    auto building = auth().user ? auth().user->findBuilding(id) : nullptr;
    if (!building) throw std::runtime_error("no building " + std::to_string(id));
    return building;
}

void BuildingController::setMoveDetected(const std::shared_ptr<Region>& region) {
    if (!region || region->moveDetected) return;
    region->moveDetected = true;
    notifyChanged();
    // The account may be replaced within the 3 s: then the region is gone and nothing is left
    // to clear.
    std::weak_ptr<Region> weakRegion = region;
    QPointer<BuildingController> self(this);
    scheduler_(motionMarkMs, [weakRegion, self] {
        const auto marked = weakRegion.lock();
        if (!marked || !self) return;
        marked->moveDetected = false;
        self->notifyChanged();
    });
}

BuildingController& buildingController() {
    static BuildingController controller;
    return controller;
}

} // namespace halvoro
