#pragma once

#include "core/model/items/fancoil/FanCoilCommonInterface.h"

namespace halvoro {

// A multi-speed fan; its dialog offers no valve mode.
class MultiSpeedFan : public FanCoilCommonInterface {
public:
    explicit MultiSpeedFan(ItemRecord item);
};

} // namespace halvoro
