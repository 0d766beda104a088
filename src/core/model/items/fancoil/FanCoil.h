#pragma once

#include "core/model/items/fancoil/FanCoilCommonInterface.h"

namespace halvoro {

// A fan coil unit.
class FanCoil : public FanCoilCommonInterface {
public:
    explicit FanCoil(ItemRecord item);
};

} // namespace halvoro
