#include "core/model/items/firedetector/FireDetector.h"

namespace halvoro {

FireDetector::FireDetector(ItemRecord item) : Item(std::move(item)) {}

} // namespace halvoro
