/*
 * Chooses a switched light's picture from its state alone.
 */
#include "ui/items/swl/SwlView.h"

#include "core/model/items/swl/Swl.h"

namespace halvoro {

ImagesList swlPicture(const Swl& light) {
    return light.st != 0 ? ImagesList::LampOn : ImagesList::LampOff;
}

} // namespace halvoro
