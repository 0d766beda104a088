#pragma once

#include "core/items/fancoil/FanCoilCommonInterface.h"

namespace halvoro {

// A multi-speed fan; its dialog offers no valve mode.
class MultiSpeedFan : public FanCoilCommonInterface {
public:
    explicit MultiSpeedFan(const Item& item);
};

} // namespace halvoro
