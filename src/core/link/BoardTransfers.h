#pragma once

#include "core/protocol/CommandTypes.h"

#include <string>

namespace halvoro {

class KnxDevice;

// Where the session handlers and the reply dispatcher meet the board file transfers. Transfers
// are not wired yet: both calls are logged and dropped.

// Cancels a running upload of the board database to `board`.
void cancelDatabaseTransfer(KnxDevice& board);
// Hands a transfer reply to every running transfer; each acts only on its own.
void notifyTransfers(CommandTypes type, const std::string& text);

} // namespace halvoro
