#pragma once

#include "core/services/ReplyHandlerSeam.h"

namespace halvoro {

// The board's scene and smart-scene list replies.
class ScenarioManagement : public ReplyHandlerSeam {
public:
    ScenarioManagement() : ReplyHandlerSeam("scene") {}
};

} // namespace halvoro
