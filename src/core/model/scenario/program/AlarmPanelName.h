#pragma once

#include "core/support/l10n/Language.h"

#include <cstdint>
#include <string>

namespace halvoro {

class Building;

// The name of the building's first alarm panel of id `id`, with which the sentences of the
// security condition and action begin; "Unknown security" when the building has no panel of that
// id (it was removed, or none was chosen).
std::string alarmPanelName(const Building& building, std::int64_t id, Language language);

} // namespace halvoro
