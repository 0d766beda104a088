/*
 * Holds one receiver pointer for the whole process, null until set and not owned.
 */
#include "core/link/TouchPanelReceiver.h"

namespace halvoro {
namespace {
TouchPanelReceiver* current = nullptr;
}

TouchPanelReceiver* touchPanelReceiver() {
    return current;
}

void setTouchPanelReceiver(TouchPanelReceiver* receiver) {
    current = receiver;
}

} // namespace halvoro
