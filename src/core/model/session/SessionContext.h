#pragma once

namespace halvoro {

class Clock;
class CommandRouter;
class ItemPort;
class Auth;
class PresenceMarks;
class Snackbar;
class TouchPanelPort;
class User;

// What the records of the signed-in account reach outside themselves: the session, to find
// their building, boards and catalogue entries by id (so a record replaced at synchronisation
// never leaves another dangling); the port items send through, the router a building's own
// commands leave through, the clock of an item's own timeouts, the screens' presence marks and the
// wall panels' link. Records never reach the store or the server: the services keep those in step.
// The application object owns it and every part it names, and outlives every record. A record read
// outside a session has none: it finds nothing and sends nothing.
struct SessionContext {
    Auth* auth = nullptr;
    CommandRouter* router = nullptr;
    ItemPort* items = nullptr;
    Clock* clock = nullptr;
    // Marks the region of an input that reports presence.
    PresenceMarks* presence = nullptr;
    // Where wall touch panel items reach their panels.
    TouchPanelPort* touchPanels = nullptr;
    // Where a record's notices to the user go (an alarm panel armed, refused).
    const Snackbar* snackbar = nullptr;

    // The signed-in account; null before sign-in or without a session.
    User* user() const;
};

} // namespace halvoro
