#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace halvoro {

class Building;
class Clock;
class Item;
class Region;
class Auth;

// The observable state of the building screens: which building is open, and the short motion
// mark of regions, set by the presence the signed-in account's items sense
// (`Item::presenceSensed`). Views redraw on `changed`.
class BuildingController : public QObject {
    Q_OBJECT

public:
    static constexpr int motionMarkMs = 3000;

    // Looks buildings up in `session` and hears the items of each account signed in there; ends
    // motion marks on `clock`.
    BuildingController(const Auth& auth, Clock& clock, QObject* parent = nullptr);

    std::int64_t selectedBuildingId = 0;

    // Throw std::runtime_error when the signed-in account has no building with that id.
    std::shared_ptr<Building> selectedBuilding() const;
    std::shared_ptr<Building> getBuilding(std::int64_t id) const;

    // Marks the region's motion for 3 s; a mark already set is not extended. A region dropped
    // before the mark ends is left alone.
    void setMoveDetected(const std::shared_ptr<Region>& region);
    // Presence at an item marks its region; an item without a region marks nothing.
    void presenceAt(const Item& item);

    void notifyChanged() { Q_EMIT changed(); }

    // True the first time the page of this building record opens in this run: that opening
    // loads its remote list and display settings. A record a synchronisation put in its place
    // is a new one and opens first again.
    bool firstOpening(const std::shared_ptr<const Building>& building);

Q_SIGNALS:
    void changed();

private:
    // Hears the presence of every item of the signed-in account that senses it.
    void hearPresence();

    const Auth& auth_;
    Clock& clock_;
    // The building records whose page has opened; the ones gone are dropped as they are met.
    std::vector<std::weak_ptr<const Building>> opened_;
};

} // namespace halvoro
