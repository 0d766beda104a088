#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

namespace halvoro {

class Building;
class Region;

// The observable state of the building screens: which building is open, and the short motion
// mark of regions. Views redraw on `changed`.
class BuildingController : public QObject {
    Q_OBJECT

public:
    // Runs `action` once after `ms` milliseconds on the event loop.
    using Scheduler = std::function<void(int ms, std::function<void()> action)>;

    static constexpr int motionMarkMs = 3000;

    // By default the scheduler is a single-shot Qt timer.
    explicit BuildingController(Scheduler scheduler = {}, QObject* parent = nullptr);

    std::int64_t selectedBuildingId = 0;

    // Throw std::runtime_error when the signed-in account has no building with that id.
    std::shared_ptr<Building> selectedBuilding() const;
    std::shared_ptr<Building> getBuilding(std::int64_t id) const;

    // Marks the region's motion for 3 s; a mark already set is not extended. A region dropped
    // before the mark ends is left alone.
    void setMoveDetected(const std::shared_ptr<Region>& region);

    void notifyChanged() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();

private:
    Scheduler scheduler_;
};

// The application's building controller, made at first use.
BuildingController& buildingController();

} // namespace halvoro
