#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <functional>

namespace halvoro {

class Building;
class KnxDevice;
class ReceivedCommand;

// The board's scene and smart-scene (program) list replies: they rebuild the lists of the board's
// building page by page and tell the screens that asked.
class ScenarioManagement {
public:
    using StateSlot = std::function<void(std::int64_t programId, std::int64_t active)>;

    // Keeps the signed-in account (the user record) after a whole list arrived; the application
    // object sets it. Unset: nothing is kept.
    void setSessionSave(std::function<void()> save) { saveSession_ = std::move(save); }

    // Filled by the scene list dialog, the smart scenario list dialog and the smart scenario view
    // dialog while open.
    std::function<void()> onScenes;
    std::function<void()> onSmartScenes;
    std::function<void()> onSmartScenesView;
    StateSlot onSmartSceneState;
    StateSlot onSmartSceneStateView;

    // A page of the scene or program list, or a program's new state. Other replies (a scene
    // run) and replies of a board without a building change nothing; a reply that does not read
    // is logged and dropped.
    void handleCommand(KnxDevice& board, const ReceivedCommand& command, const Json& reply);

private:
    // A page with "append" 1 adds to the list, any other starts it anew. Once the last page
    // ("done" 1) arrived and a screen waits, the account is kept (once per list, not per page)
    // and the screen told.
    void handleGetSceneCommand(Building& building, const Json& reply);
    void handleGetSmartSceneCommand(Building& building, const Json& reply);
    // With "r" and "id": the program whose id is the text of "id" takes "active", and both state
    // slots hear of it, the list's first. An unknown program or an empty list slot ends it.
    void handleChangeSmartSceneStateCommand(Building& building, const Json& reply);
    template <typename Record, typename Command>
    bool takePage(std::vector<std::shared_ptr<Record>>& list, const Json& reply);

    std::function<void()> saveSession_;
};

} // namespace halvoro
