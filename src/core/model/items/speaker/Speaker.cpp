#include "core/model/items/speaker/Speaker.h"

namespace halvoro {

Speaker::Speaker(ItemRecord item) : Item(std::move(item)) {}

} // namespace halvoro
