/*
 * Reads one page of scenes through the page type's own reader.
 */
#include "core/protocol/bridge/COMM_BR_GET_SCENE.h"

#include "core/scenario/Scenario.h"

namespace halvoro {

COMM_BR_GET_SCENE::Page COMM_BR_GET_SCENE::fromJson(const Json& json) {
    return Page::fromJson(json);
}

} // namespace halvoro
