/*
 * Builds the item by copying a generic item's base part.
 */
#include "core/items/audiopower/AudioPower.h"

namespace halvoro {

AudioPower::AudioPower(const Item& item) : Item(item) {}

} // namespace halvoro
