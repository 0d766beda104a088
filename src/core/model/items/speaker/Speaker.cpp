#include "core/model/items/speaker/Speaker.h"

namespace halvoro {

Speaker::Speaker(const Item& item) : Item(item) {}

} // namespace halvoro
