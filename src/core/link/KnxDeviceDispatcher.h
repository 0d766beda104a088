#pragma once

#include "core/link/MessageOrigin.h"
#include "core/support/Json.h"

#include <optional>
#include <string>

namespace halvoro {

class BluetoothRequestGate;
class Building;
class FtpTransfers;
class KnxDevice;
class ReceivedCommand;
class ReplyServiceHandlers;

// A board's reply dispatcher: hands one message of a board, already read into its JSON text, to
// its owners: a type-specific step (service handlers, item updates, the board list), then the
// main board's building-level handling, then the board's items. Never throws: a message whose
// handling fails is logged and dropped.
class KnxDeviceDispatcher {
public:
    KnxDeviceDispatcher(ReplyServiceHandlers& services, BluetoothRequestGate& bluetoothGate,
                        FtpTransfers& transfers)
        : services_(services), bluetoothGate_(bluetoothGate), transfers_(transfers) {}

    void commandParser(KnxDevice& board, const ReceivedCommand& command, const std::string& text,
                       const MessageOrigin& origin = {});
    // Applies a COMM_BR_UPDATE_ITEM or COMM_BR_GET_ALL_ITEM_STATES body to the building's items:
    // from the main board to any of them, from another board to its own.
    void updateItems(KnxDevice& board, const std::string& text);
    // The second dispatch of a main-board reply: remote learning, alarm panel and GSM module
    // replies go to their handlers. Throws for an alarm panel reply in a building without a
    // panel.
    void classifiedMessage(Building& building, const ReceivedCommand& command, const Json& body);

private:
    // The type-specific step, with the body read once (none when it is no JSON object). A
    // failure here ends the handling of the message.
    void runReplyStep(KnxDevice& board, const ReceivedCommand& command, const std::string& text,
                      const std::optional<Json>& body, const MessageOrigin& origin);
    // Applies item states; a body that is no JSON object is logged and dropped.
    void applyItemStates(KnxDevice& board, const std::optional<Json>& body);
    // Applies a COMM_SYS_DEVICES_INFO body to the building's boards, then calls the board's
    // `onDevicesInfo`. Throws for a board without building. A board that holds keys takes a new
    // address only from an authenticated message.
    void applyDevices(KnxDevice& reporter, const Json& body, const MessageOrigin& origin);

    ReplyServiceHandlers& services_;
    BluetoothRequestGate& bluetoothGate_;
    FtpTransfers& transfers_;
};

} // namespace halvoro
