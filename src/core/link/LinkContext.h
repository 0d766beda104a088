#pragma once

namespace halvoro {

class Auth;
class BoardSessions;
class Clock;
class CommonSessionHistory;
class GcmKeyring;
class UserKeyCounters;
struct AppSettings;

// What the board link's parts share: the session (whose boards it serves and under which id it
// speaks), the boards' link sessions, the settings shared with the firmware (key suffix, info
// label, ports), the clock of its timers, the user-key counters and the boards' common sessions
// kept in the store, and the ciphers of the keys in use. The application object owns them all
// and outlives the link.
struct LinkContext {
    Auth& auth;
    BoardSessions& sessions;
    const AppSettings& settings;
    Clock& clock;
    UserKeyCounters& userKeyCounters;
    CommonSessionHistory& commonSessions;
    GcmKeyring& packetCiphers;
};

} // namespace halvoro
