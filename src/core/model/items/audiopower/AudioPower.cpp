#include "core/model/items/audiopower/AudioPower.h"

namespace halvoro {

AudioPower::AudioPower(const Item& item) : Item(item) {}

} // namespace halvoro
