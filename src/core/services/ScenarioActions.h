#pragma once

#include "core/support/l10n/Language.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace halvoro {

class AppRoutes;
class Auth;
class Building;
class Clock;
class CommandRouter;
class FtpTransfers;
class Scenario;
class Snackbar;

// What the scene screens ask of a building's main board and of the session: the scene list,
// running and deleting a scene, and putting the building into scene mode to record a new scene
// or to edit one. It may go before the work it started ends. A building without main board asks
// nothing and runs, edits and deletes nothing.
class ScenarioActions {
public:
    struct Parts {
        Auth& auth;
        CommandRouter& router;
        FtpTransfers& transfers;
        const Snackbar& snackbar;
        AppRoutes& routes;
        // The language the user chose, read when a notice shows.
        const Language& language;
        // Scene ids follow its local time; a wait for a scene's file polls on it.
        Clock& clock;
    };

    // The folder of the scene files on the main board, one file per scene named by its id.
    static constexpr const char* kSceneFolder = "/0:/Scenes/";
    // A wait for a scene's file looks every 50 ms, 200 times: it gives up after 10 s.
    static constexpr int kLoadPollMs = 50;
    static constexpr int kLoadPolls = 200;

    explicit ScenarioActions(Parts parts) : parts_(parts) {}

    // Asks the main board for its scene list (COMM_BR_GET_SCENE).
    void requestList(const Building& building) const;
    // Has the main board run the scene and says the request went.
    void run(const Scenario& scene, const Building& building) const;
    // Has the main board delete the scene's file; its acknowledgement brings a new list.
    void remove(const Scenario& scene, const Building& building) const;
    // A fresh scene with a new id becomes the one recorded, the building goes into scene mode
    // and the building page alone is shown.
    void record(Building& building);
    // Reads the scene's file from the main board; once it arrives the scene it holds becomes
    // the one recorded, its items show what it sets, and the building page alone is shown in
    // scene mode. A file that never arrives or does not read changes nothing.
    void edit(const std::shared_ptr<Scenario>& scene, Building& building) const;

    // Names the scene being recorded and writes its file to the main board (a new scene gets an
    // id first); once the file is through, asks for the scene list again, says so and runs
    // `onSaved`. While the same file is on its way to that board, nothing happens, the name
    // unchanged. Nothing either without a main board; a failed write is only logged.
    void save(Building& building, const std::string& name, std::function<void()> onSaved);

    // Reads the scene's file from the main board; `onLoaded` gets its JSON text once it arrived
    // (the scene then counts as read) and is never called when the file does not come.
    void load(const std::shared_ptr<Scenario>& scene, const Building& building,
              std::function<void(const std::string& text)> onLoaded) const;
    // Reads the scene's file and fills the scene from it, then tells `done` the text; "" when
    // no scene arrived within the wait (missing, failed, unreadable), the scene unchanged.
    void loadAsync(const std::shared_ptr<Scenario>& scene, const Building& building,
                   std::function<void(const std::string& text)> done) const;

    // A new scene id for the building, of the local time now or of the first second after it
    // whose id neither names one of the board's scenes nor was given out here before.
    std::string newSceneId(const Building& building);

    // The JSON text of a scene file as the board sends it: cut after its last "}", without NUL
    // and backspace characters; none without a "}".
    static std::optional<std::string> sceneFileText(const QByteArray& data);

private:
    // Scene mode on the building, which becomes the one opened, over the building page alone.
    static void enterSceneMode(const Parts& parts, Building& building);

    Parts parts_;
    // The ids given out, by building: two scenes made in one second must not share a file,
    // even before the board's list names the first.
    std::set<std::pair<std::int64_t, std::string>> issuedIds_;
};

} // namespace halvoro
