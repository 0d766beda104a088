#pragma once

namespace halvoro {

class BoardLinkKeeper;
class Building;
class Clock;
class CommandRouter;

// What the building screens ask of a building's boards, so that no screen sends a board command
// itself: what opening the building's page asks, and the programs and scenes the log manager
// lists. Nothing is asked of a building without a main board. It may go before the work it
// started ends.
class BuildingBoardRequests {
public:
    struct Parts {
        CommandRouter& router;
        BoardLinkKeeper& boardLink;
        Clock& clock;
    };

    // The scene list is asked this long after the page opened, once it has settled.
    static constexpr int kSceneListDelayMs = 5000;

    explicit BuildingBoardRequests(Parts parts) : parts_(parts) {}

    // The building's page opened: its main board's devices are asked on the LAN, its boards'
    // states and links refreshed unless a scene is recorded, its scene list asked 5 s later
    // (unless the building is gone by then) and its logs once per run.
    void pageOpened(Building& building) const;
    // The log manager opening: false, sending nothing, when the user may not see the building's
    // logs. Otherwise the main board (if any) is asked for its programs, then its scenes, whose
    // replies refresh the building's lists; nothing waits for them.
    bool logsOpening(const Building& building) const;
    // A building's remote list opened: its main board on the LAN reports the links of its
    // boards and items, so the list's tiles show which remotes can send. Nothing waits for it.
    void remoteListOpening(const Building& building) const;
    // The music page opened for a building: its main board on the LAN reports the links of its
    // boards, which decide whether files of this computer can be pushed to a player.
    void musicPageOpening(const Building& building) const;

private:
    // The main board, on the LAN whatever the link in use, with both lists empty.
    void askNetDevices(const Building& building) const;

    Parts parts_;
};

} // namespace halvoro
