#pragma once

#include "core/services/ReplyHandlerSeam.h"

namespace halvoro {

// The replies of the board's storage explorer.
class ServiceFileExplorer : public ReplyHandlerSeam {
public:
    ServiceFileExplorer() : ReplyHandlerSeam("file explorer") {}
};

} // namespace halvoro
