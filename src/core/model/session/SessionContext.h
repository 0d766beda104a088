#pragma once

namespace halvoro {

class Clock;
class CommandRouter;
class ItemPort;
class ServerGateway;
class Snackbar;
class StorageManager;
class Auth;
class User;

// What the records of the signed-in account reach outside themselves: the session, to find
// their building, boards and catalogue entries by id (so a record replaced at synchronisation
// never leaves another dangling); the port items send through and the router a building's own
// commands leave through. The application object owns it and every part it names, and outlives
// every record. A record read outside a session has none: it finds nothing and sends nothing.
struct SessionContext {
    Auth* auth = nullptr;
    CommandRouter* router = nullptr;
    ItemPort* items = nullptr;
    // The local store, the server, the clock and the message line that a building's remote list
    // and display settings keep themselves in step with. Without a server (a record read
    // outside the application) those steps stay local.
    StorageManager* store = nullptr;
    ServerGateway* server = nullptr;
    Clock* clock = nullptr;
    const Snackbar* snackbar = nullptr;

    // The signed-in account; null before sign-in or without a session.
    User* user() const;
};

} // namespace halvoro
