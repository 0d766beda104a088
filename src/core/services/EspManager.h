#pragma once

#include "core/services/ReplyHandlerSeam.h"

namespace halvoro {

// The board's Wi-Fi replies.
class EspManager : public ReplyHandlerSeam {
public:
    EspManager() : ReplyHandlerSeam("Wi-Fi") {}
};

} // namespace halvoro
