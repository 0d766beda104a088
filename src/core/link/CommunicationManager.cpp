#include "core/link/CommunicationManager.h"

namespace halvoro {
namespace {
CommunicationManager* current = nullptr;
}

CommunicationManager* communicationManager() {
    return current;
}

void setCommunicationManager(CommunicationManager* manager) {
    current = manager;
}

} // namespace halvoro
