#pragma once

#include "core/protocol/telegram/TelegramCommand.h"

#include <cstddef>

namespace halvoro {

// A universal remote's key: its code and parameters, taken whole from a map. The caller picks
// the kind, and with it the opcode: a test (3), a command the board may already hold (5), or
// the code the board asked for to store (6).
class SEND_IR_KEY_CODE : public TelegramCommand {
public:
    // The board file that takes a key too long to travel as a telegram.
    static constexpr const char* kRawRemoteFile = "/0:/rawRemote";

    // How one key press leaves.
    struct Dispatch {
        TelegramCommandTypes kind;
        bool withData; // "data" goes in the map
        bool asFile;   // uploaded as kRawRemoteFile instead of sent as a telegram
    };
    // A long raw IR code is sent as a bare command, which the board plays from its own copy or
    // asks for; a test of one has no copy to fall back on, so it goes as a file. RF remotes
    // always send their code in the telegram.
    static Dispatch dispatchOf(bool test, bool isRaw, std::size_t dataEntries, bool rfRemote);

    // `kind`: SEND_IR_KEY_CODE_TEST, _COMMAND or _STORE. `command` should be an object; its
    // entries follow "id" and "com" in their own order, and its own "id" or "com" replaces
    // theirs, so a stored telegram goes out as it was stored. Taken by value: a key press hands
    // over the map it built, and takes it back for its queue after sending.
    SEND_IR_KEY_CODE(std::int64_t itemId, TelegramCommandTypes kind, Json command);

    Json toJson() const override;

    JsonValue command;
};

} // namespace halvoro
