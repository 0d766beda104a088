/*
 * Sends the state to reach, not the known one: a scene that is active now goes out with "active"
 * 0, an inactive one with 1.
 */
#include "core/protocol/bridge/COMM_BR_CHANGE_SMART_SCENE_STATE.h"

#include "core/support/DecimalText.h"
#include "core/support/JsonCodec.h"

namespace halvoro {

COMM_BR_CHANGE_SMART_SCENE_STATE::COMM_BR_CHANGE_SMART_SCENE_STATE(std::string_view sceneId,
                                                                   bool currentlyActive)
    : id(parseDecimal(sceneId).value_or(0)), active(currentlyActive ? 0 : 1) {}

Json COMM_BR_CHANGE_SMART_SCENE_STATE::toJson() const {
    return baseKeysAround(Json{{"id", id}, {"active", active}});
}

} // namespace halvoro
