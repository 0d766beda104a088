/*
 * Reads one page of smart scenes through the page type's own reader.
 */
#include "core/protocol/bridge/COMM_BR_GET_SMART_SCENE.h"

#include "core/scenario/SmartScenario.h"

namespace halvoro {

COMM_BR_GET_SMART_SCENE::Page COMM_BR_GET_SMART_SCENE::fromJson(const Json& json) {
    return Page::fromJson(json);
}

} // namespace halvoro
