#pragma once

namespace halvoro {

class CommandRouter;
class KnxDeviceController;
class PushedSongTransfers;
class Auth;
class User;

// What the records of the signed-in account reach outside themselves: the session, to find
// their building, boards and catalogue entries by id (so a record replaced at synchronisation
// never leaves another dangling); the router their commands leave through; the controller that
// board-status views redraw on; and the transfers of songs pushed to its music players. The
// application object owns it and every part it names, and outlives every record. A record read
// outside a session has none: it finds nothing and sends nothing.
struct SessionContext {
    Auth* auth = nullptr;
    CommandRouter* router = nullptr;
    KnxDeviceController* boardStatus = nullptr;
    PushedSongTransfers* pushedSongs = nullptr;

    // The signed-in account; null before sign-in or without a session.
    User* user() const;
};

} // namespace halvoro
