#pragma once

#include "core/services/ReplyHandlerSeam.h"

namespace halvoro {

// The remote-learning replies.
class RemoteManagement : public ReplyHandlerSeam {
public:
    RemoteManagement() : ReplyHandlerSeam("remote learning") {}
};

} // namespace halvoro
