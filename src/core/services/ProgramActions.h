#pragma once

#include "core/support/l10n/Language.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace halvoro {

class Building;
class Clock;
class CommandRouter;
class FtpTransfers;
class Snackbar;
class SmartScenario;

// "Program <name> saved successfully" in `language`, the notice of a program the board took (a
// building's program, a pixel strip's).
std::string programSavedMessage(Language language, const std::string& name);

// What the program screens and the backups ask of a building's main board: its program list,
// and a program's file written, read, enabled or disabled and deleted. The board's replies reach
// the building's list through ScenarioManagement. A building without main board is asked
// nothing. It may go before the work it started ends.
class ProgramActions {
public:
    struct Parts {
        CommandRouter& router;
        FtpTransfers& transfers;
        Clock& clock;
        const Snackbar& snackbar;
        // The language the user chose, read when a notice shows.
        const Language& language;
    };

    // An awaited read looks this often, this many times, whether the file has arrived.
    static constexpr std::int64_t kLoadWaitMs = 50;
    static constexpr int kLoadWaits = 200;

    explicit ProgramActions(Parts parts);

    // Asks the main board for its program list (COMM_BR_GET_SMART_SCENE).
    void requestList(const Building& building) const;
    // Writes the program's file to the main board: a new program first gets an id, which no
    // program of the building and none given before holds; the program counts as ready to run.
    // Once the whole file is through, asks for the list again, says so and runs `onDone`. While
    // the same file is on its way to that board, nothing happens and nothing is said. A failed
    // write says nothing either.
    void save(const std::shared_ptr<SmartScenario>& program, const Building& building,
              std::function<void()> onDone);
    // Reads the program's file from the main board into the program (its state stays the
    // list's) and runs `onLoaded`. A file that does not read is logged, leaves the program as far
    // as it was read, and runs nothing.
    void load(const std::shared_ptr<SmartScenario>& program, const Building& building,
              std::function<void()> onLoaded) const;
    // `load`, answered "Ok" at the first look after the file was read, or "" after the last
    // look without it (kLoadWaits of kLoadWaitMs on the clock); a file that arrives later still
    // fills the program.
    void loadAsync(const std::shared_ptr<SmartScenario>& program, const Building& building,
                   std::function<void(const std::string& result)> answered) const;
    // Asks the board to switch the program to the opposite of its state; the board's answer
    // sets the state.
    void changeState(const SmartScenario& program, const Building& building) const;
    // Asks the board to delete the program's file; the list read again no longer holds it.
    void remove(const SmartScenario& program, const Building& building) const;

private:
    Parts parts_;
    // The last id this application gave, so that two programs saved in one second differ.
    std::int64_t lastGivenId_ = 0;
    // Gone with this object: a look due later then does nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace halvoro
