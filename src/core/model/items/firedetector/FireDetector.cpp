#include "core/model/items/firedetector/FireDetector.h"

namespace halvoro {

FireDetector::FireDetector(const Item& item) : Item(item) {}

} // namespace halvoro
