#include "core/services/ServiceManager.h"

namespace halvoro {

ServiceManager& serviceManager() {
    static ServiceManager manager;
    return manager;
}

} // namespace halvoro
