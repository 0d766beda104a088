#pragma once

#include "core/protocol/CommandTypes.h"

namespace halvoro {

// The first step of a board's reply dispatcher, chosen by the message type; after it every
// message goes on to the building's second dispatch (main board only) and the board's items.
enum class ReplyStep {
    None,
    BluetoothKeyRequest, // the pairing-code dialog
    RescueConfig,        // marks the board whose rescue configuration was applied
    Session,             // AuthenticationManagement
    DevicesInfo,         // the main board's device list
    CancelSupport,       // the board's `onCancelSupport`
    Logs,                // LogManager of the building
    ItemStates,          // item state updates, unless a scene is being recorded
    FileExplorer,        // ServiceFileExplorer
    Wifi,                // EspManager
    Scenes,              // ScenarioManagement
    TransferDone,        // every running file transfer
};

ReplyStep replyStepFor(CommandTypes type);

} // namespace halvoro
