/*
 * Keeps the scene and program lists of a board's building in step with the board's replies and
 * tells the open screens. handleCommand sorts replies by type; both list handlers use takePage to
 * add a page and learn whether it was the last, and the state handler changes one program in
 * place. The lists change whether or not a screen listens, while saving the account and signalling
 * depend on a listener.
 */
#include "core/services/ScenarioManagement.h"

#include "core/link/BoardMessage.h"
#include "core/link/BoardMessageRouter.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/scenario/Scenario.h"
#include "core/model/scenario/program/SmartScenario.h"
#include "core/protocol/bridge/COMM_BR_GET_SCENE.h"
#include "core/protocol/bridge/COMM_BR_GET_SMART_SCENE.h"
#include "core/services/session/AuthFlows.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <algorithm>

namespace halvoro {

ScenarioManagement::ScenarioManagement(BoardMessageRouter& messages, AuthFlows& flows)
    : flows_(flows) {
    using T = CommandTypes;
    for (const T type : {T::COMM_BR_GET_SCENES, T::COMM_BR_GET_SMART_SCENES,
                         T::COMM_BR_CHANGE_SMART_SCENE_STATE, T::COMM_BR_RUN_SCENE})
        messages.handle(type, {}, [this](const BoardMessage& message) {
            handleCommand(*message.board(), message.type(), message.json());
        });
}

void ScenarioManagement::handleCommand(KnxDevice& board, CommandTypes type, const Json& reply) {
    // The handlers take the building by reference, so a board without one has to stop here.
    if (!board.building) return;
    try {
        switch (type) {
        case CommandTypes::COMM_BR_GET_SCENES:
            return handleGetSceneCommand(*board.building, reply);
        case CommandTypes::COMM_BR_GET_SMART_SCENES:
            return handleGetSmartSceneCommand(*board.building, reply);
        case CommandTypes::COMM_BR_CHANGE_SMART_SCENE_STATE:
            return handleChangeSmartSceneStateCommand(*board.building, reply);
        default:
            return;
        }
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("scene reply of board %1 dropped: %2")
                         .arg(board.id)
                         .arg(QString::fromUtf8(error.what())));
    }
}

// A page with "append" 0 holding A and B gives [A, B]; a next one with "append" 1 and "done" 1
// holding C and an absent entry gives [A, B, C] and returns true. Neither type can be deduced from
// the arguments alone, so callers name both.
template <typename Record, typename Command>
bool ScenarioManagement::takePage(std::vector<std::shared_ptr<Record>>& list, const Json& reply) {
    // Read before the list is touched: if this throws, the old list stays whole and handleCommand
    // logs the reply.
    const auto page = Command::template fromJson<Record>(reply);
    if (page.append != 1) list.clear();
    // An absent entry holds no scene: it is not listed.
    std::copy_if(page.list.begin(), page.list.end(), std::back_inserter(list),
                 [](const auto& record) { return record != nullptr; });
    return page.done == 1;
}

void ScenarioManagement::handleGetSceneCommand(Building& building, const Json& reply) {
    const bool done = takePage<Scenario, COMM_BR_GET_SCENE>(building.scenarios, reply);
    // Asked before saving, since tell would find out too late that nobody listens. The new list
    // stays in the building either way.
    if (!done || !heard(&ScenarioManagement::scenesListed)) return;
    flows_.save();
    tell(&ScenarioManagement::scenesListed, "the scene list");
}

void ScenarioManagement::handleGetSmartSceneCommand(Building& building, const Json& reply) {
    const bool done =
        takePage<SmartScenario, COMM_BR_GET_SMART_SCENE>(building.smartScenarios, reply);
    // The list's signal decides for both: a screen connected to the view's signal alone is not
    // told.
    if (!done || !heard(&ScenarioManagement::smartScenesListed)) return;
    flows_.save();
    tell(&ScenarioManagement::smartScenesListed, "the program list");
    tell(&ScenarioManagement::smartScenesListedForView, "the program view's list");
}

void ScenarioManagement::handleChangeSmartSceneStateCommand(Building& building, const Json& reply) {
    const Json* r = json::find(reply, "r");
    const Json* id = json::find(reply, "id");
    // "r" has to be there and not null, but its value is not looked at.
    if (!r || r->is_null() || !id || id->is_null()) return;
    const std::int64_t programId = json::requiredInteger(reply, "id");
    const std::int64_t active = json::requiredInteger(reply, "active");
    // Programs carry their id as text, so the number 12 is compared as "12".
    const std::string idText = std::to_string(programId);
    const auto program =
        std::find_if(building.smartScenarios.begin(), building.smartScenarios.end(),
                     [&](const auto& candidate) { return candidate && candidate->id == idText; });
    if (program == building.smartScenarios.end()) return;
    (*program)->active = active;
    // The new state is already stored, so it stays when nobody listens. tell also returns true
    // when a listening screen threw a std::exception, so the view's signal still follows. Unlike a
    // whole list, a state change does not save the account.
    if (!tell(&ScenarioManagement::smartSceneStateChanged, "a program's state", programId, active))
        return;
    tell(&ScenarioManagement::smartSceneStateChangedForView, "the program view's state", programId,
         active);
}

} // namespace halvoro
