#include "core/model/items/ats/ATS.h"

namespace halvoro {

ATS::ATS(const Item& item) : Item(item) {}

} // namespace halvoro
