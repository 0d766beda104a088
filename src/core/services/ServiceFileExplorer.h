#pragma once

#include "core/protocol/CommandTypesFwd.h"
#include "core/support/Json.h"

namespace halvoro {

class BoardMessageRouter;
class COMM_FTP_SCAN_PATH;
class KnxDevice;
class MusicPlayer;

// Keeps the SD-card listing of the music players up to date from their board's replies, and
// lists a folder again once the board answered a change to it. Holds no state.
class ServiceFileExplorer {
public:
    // Hears the explorer's replies through `messages`, which outlives it.
    explicit ServiceFileExplorer(BoardMessageRouter& messages);

    // A reply of the file explorer's messages from `board`, applied to each music player of the
    // board in item order. A listing is taken in; the answer to a new folder, a rename or a
    // deleted folder asks for that folder's listing, once per player, whatever its "r". Other
    // replies, a reply that does not read, and a board without players change nothing.
    void handleCommand(KnxDevice& board, CommandTypes type, const Json& reply) const;

    // Takes one part of a listing into `player`: keeps its folders and audio files in listing
    // order and, when the listing is complete, makes its folder the shown one. A malformed entry
    // ends the part before it changes anything.
    static void scanPath(const COMM_FTP_SCAN_PATH& reply, MusicPlayer& player);
};

} // namespace halvoro
