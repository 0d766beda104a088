#pragma once

#include <memory>

namespace halvoro {

class ItemPresenter;

// The presenters of the fire detector, the presence sensor and the wireless sensor: their
// pictures, and no tap or long press.
std::unique_ptr<ItemPresenter> makeFireDetectorPresenter();
std::unique_ptr<ItemPresenter> makePirSensorPresenter();
std::unique_ptr<ItemPresenter> makeWirelessSensorPresenter();

} // namespace halvoro
