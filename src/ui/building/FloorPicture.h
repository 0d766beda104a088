#pragma once

#include <QImage>

#include <functional>

class QObject;

namespace halvoro {

class Building;
class BuildingBackgroundIO;
class Floor;

// The no-plan picture the application draws itself, at a size a plan would have.
QImage noPlanImage();

// Gives `shown` the decoded plan picture of `floor` (none: the building's first floor), or the
// no-plan picture when there is none or it does not decode. A large plan is decoded on a worker
// thread; `shown` runs on the event loop, and only while `receiver` lives.
void loadFloorPicture(const Building& building, const Floor* floor,
                      const BuildingBackgroundIO& backgrounds, QObject* receiver,
                      std::function<void(QImage image)> shown);

} // namespace halvoro
