#pragma once

#include "core/services/ReplyHandlerSeam.h"

namespace halvoro {

// The GSM module's replies.
class GsmManagement : public ReplyHandlerSeam {
public:
    GsmManagement() : ReplyHandlerSeam("GSM") {}
};

} // namespace halvoro
