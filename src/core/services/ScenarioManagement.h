#pragma once

#include "core/protocol/CommandTypesFwd.h"
#include "core/services/ReplyNotifier.h"
#include "core/support/Json.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace halvoro {

class AuthFlows;
class BoardMessageRouter;
class Building;
class KnxDevice;

// The board's scene and smart-scene (program) list replies: they rebuild the lists of the board's
// building page by page and tell the screens that asked.
class ScenarioManagement final : public ReplyNotifier {
    Q_OBJECT
public:
    // Hears the lists through `messages`; keeps the signed-in account through `flows` after a
    // whole list arrived. Both outlive it.
    ScenarioManagement(BoardMessageRouter& messages, AuthFlows& flows);

    // A page of the scene or program list, or a program's new state. Other replies (a scene
    // run) and replies of a board without a building change nothing; a reply that does not read
    // is logged and dropped.
    void handleCommand(KnxDevice& board, CommandTypes type, const Json& reply);

Q_SIGNALS:
    // For the scene list dialog, the smart scenario list dialog and the smart scenario view
    // dialog while open.
    void scenesListed();
    void smartScenesListed();
    void smartScenesListedForView();
    void smartSceneStateChanged(std::int64_t programId, std::int64_t active);
    void smartSceneStateChangedForView(std::int64_t programId, std::int64_t active);

private:
    // A page with "append" 1 adds to the list, any other starts it anew. Once the last page
    // ("done" 1) arrived and a screen waits, the account is kept (once per list, not per page)
    // and the screen told.
    void handleGetSceneCommand(Building& building, const Json& reply);
    void handleGetSmartSceneCommand(Building& building, const Json& reply);
    // With "r" and "id": the program whose id is the text of "id" takes "active", and both state
    // signals tell of it, the list's first. An unknown program or nobody listening to the list's
    // ends it.
    void handleChangeSmartSceneStateCommand(Building& building, const Json& reply);
    template <typename Record, typename Command>
    bool takePage(std::vector<std::shared_ptr<Record>>& list, const Json& reply);

    AuthFlows& flows_;
};

} // namespace halvoro
