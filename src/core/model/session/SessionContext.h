#pragma once

namespace halvoro {

class Clock;
class CommandRouter;
class ItemPort;
class Auth;
class User;

// What the records of the signed-in account reach outside themselves: the session, to find
// their building, boards and catalogue entries by id (so a record replaced at synchronisation
// never leaves another dangling); the port of an item's I/O (its board's commands and files, a
// wall panel's link), the router a building's own commands leave through, and the clock of an
// item's own timeouts. Four ports and no more: a record tells the user nothing and marks no
// screen itself, it emits a signal that a service or screen hears. Records never reach the
// store or the server: the services keep those in step. The application object owns it and
// every part it names, and outlives every record. A record read outside a session has none: it
// finds nothing and sends nothing.
struct SessionContext {
    Auth* auth = nullptr;
    CommandRouter* router = nullptr;
    ItemPort* items = nullptr;
    Clock* clock = nullptr;

    // The signed-in account; null before sign-in or without a session.
    User* user() const;
};

} // namespace halvoro
