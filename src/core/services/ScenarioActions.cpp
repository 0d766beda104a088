/*
 * Carries out what the scene screens ask by sending commands to the building's main board and
 * moving scene files to and from it. record and edit put a scene into building.scenario and enter
 * scene mode; save writes that same scene out. edit and loadAsync build on load, which delivers
 * the cleaned text, and parse it with readScene. Transfers end later, so their callbacks hold
 * copies, shared state and weak pointers instead of this object; what the references in Parts name
 * must still live then.
 */
#include "core/services/ScenarioActions.h"

#include "core/link/FTP.h"
#include "core/link/FtpData.h"
#include "core/link/FtpTransfers.h"
#include "core/model/board/CommandRouter.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/scenario/Scenario.h"
#include "core/model/session/Auth.h"
#include "core/protocol/bridge/COMM_BR_GET_SCENE.h"
#include "core/protocol/bridge/COMM_BR_RUN_SCENE.h"
#include "core/protocol/file/FtpExplorerCommands.h"
#include "core/services/session/AppRoutes.h"
#include "core/support/AppLogger.h"
#include "core/support/Clock.h"
#include "core/support/JsonCodec.h"
#include "core/support/Snackbar.h"

#include <QDateTime>

#include <algorithm>

namespace halvoro {
namespace {

// Turns a std::exception from parsing into a log line and null, so that a damaged file does not
// throw into the transfer callback. The id serves the log alone.
std::shared_ptr<Scenario> readScene(const std::string& text, const std::string& id) {
    try {
        return Scenario::fromJson(parseJson(text));
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("scene %1 unreadable: %2")
                         .arg(QString::fromStdString(id), error.what()));
        return nullptr;
    }
}

// One wait for a scene's file: what arrived, and how many looks are left.
struct SceneFileWait {
    // Empty means that nothing usable has arrived yet; a non-empty text ends the wait.
    std::string text;
    int pollsLeft = ScenarioActions::kLoadPolls;
    std::function<void(const std::string&)> done;
};

// Each look schedules the next, so one timer at a time runs per wait and `done` is called once.
// The first look comes after 50 ms; the 200th brings pollsLeft to 0 and ends the wait even with an
// empty text, after 200 x 50 ms = 10 s. The clock is held by reference and must outlast the wait.
void pollSceneFile(Clock& clock, const std::shared_ptr<SceneFileWait>& wait) {
    clock.singleShot(ScenarioActions::kLoadPollMs, [&clock, wait] {
        // The text is tested before the countdown, so a file that came just before the last look
        // still counts.
        if (!wait->text.empty() || --wait->pollsLeft == 0) return wait->done(wait->text);
        pollSceneFile(clock, wait);
    });
}

} // namespace

void ScenarioActions::requestList(const Building& building) const {
    if (KnxDevice* board = building.getDevice()) parts_.router.send(COMM_BR_GET_SCENE(), board);
}

void ScenarioActions::run(const Scenario& scene, const Building& building) const {
    KnxDevice* board = building.getDevice();
    if (!board) return;
    // The notice below follows the sending at once; it does not wait for the board to answer.
    parts_.router.send(COMM_BR_RUN_SCENE(scene.id), board);
    // The scene model's notice reads in Persian, and in English in every other language.
    if (parts_.language == Language::Persian)
        parts_.snackbar.displaySnackbar("اجرای سناریو", "درخواست اجرای سناریو " + scene.name +
                                                            " با موفقیت ارسال شد");
    else
        parts_.snackbar.displaySnackbar("Scenario executation",
                                        "Scenario " + scene.name + " executation request sent");
}

std::string ScenarioActions::newSceneId(const Building& building) {
    const auto taken = [this, &building](const std::string& id) {
        return issuedIds_.contains({building.id, id}) ||
               std::any_of(building.scenarios.begin(), building.scenarios.end(),
                           [&id](const auto& scene) { return scene && scene->id == id; });
    };
    std::string id =
        Scenario::createNewUniqueID(QDateTime::fromMSecsSinceEpoch(parts_.clock.nowMs()), taken);
    // Stays taken as long as this object lives, even if the scene is never saved. The building's
    // id is part of the key: an id given out for building 1 is refused there from now on, but
    // building 2 may still get it.
    issuedIds_.insert({building.id, id});
    return id;
}

void ScenarioActions::save(Building& building, const std::string& name,
                           std::function<void()> onSaved) {
    KnxDevice* board = building.getDevice();
    const std::shared_ptr<Scenario> scene = building.scenario;
    if (!board || !scene) return;
    // The id is put on the scene itself, so saving it again writes the same file instead of a
    // second one.
    if (scene->id.empty()) scene->id = newSceneId(building);
    const std::string path = kSceneFolder + scene->id;
    if (parts_.transfers.existsBefore(path, board->uid)) return;
    scene->name = name;
    // Built after the name is set, so the file carries it. The bytes are a snapshot: edits made
    // while the transfer runs need another save.
    const QByteArray file = QByteArray::fromStdString(scene->toJson().dump());
    // Needs a building owned by a shared_ptr; without such an owner lock() gives null in the
    // callback and the result is ignored.
    std::weak_ptr<Building> weakBuilding = building.weak_from_this();
    FTP(parts_.transfers, *board)
        .send(true, path, file,
              [parts = parts_, weakBuilding, name,
               onSaved = std::move(onSaved)](std::int64_t result) {
                  const auto target = weakBuilding.lock();
                  // If the building went away meanwhile, there is no notice, no list request and
                  // no `onSaved`, even when the file was written.
                  if (!target) return;
                  if (result != FtpResult::ok) {
                      AppLogger::e(QStringLiteral("scene %1 not written: %2")
                                       .arg(QString::fromStdString(name))
                                       .arg(result));
                      return;
                  }
                  // Looked up anew, since the building may have another main board, or none, by
                  // the time the transfer ends.
                  if (KnxDevice* mainBoard = target->getDevice())
                      parts.router.send(COMM_BR_GET_SCENE(), mainBoard);
                  if (parts.language == Language::Persian)
                      parts.snackbar.displaySnackbar("", "سناریو " + name + " با موفقیت ذخیره شد");
                  else
                      parts.snackbar.displaySnackbar("",
                                                     "Scenario " + name + " saved successfully");
                  if (onSaved) onSaved();
              });
}

// The command takes folder and file name apart, while save and load join them: id "7" is the file
// "/0:/Scenes/7".
void ScenarioActions::remove(const Scenario& scene, const Building& building) const {
    if (KnxDevice* board = building.getDevice())
        parts_.router.send(COMM_FTP_DELETE_FILES(kSceneFolder, {scene.id}), board);
}

// Replaces whatever scene the building held for recording, saved or not. As the id is given here,
// save finds it set and keeps it.
void ScenarioActions::record(Building& building) {
    building.scenario = std::make_shared<Scenario>(parts_.language);
    building.scenario->id = newSceneId(building);
    enterSceneMode(parts_, building);
}

void ScenarioActions::load(const std::shared_ptr<Scenario>& scene, const Building& building,
                           std::function<void(const std::string& text)> onLoaded) const {
    KnxDevice* board = building.getDevice();
    // Neither callback runs after this return, so a caller that owes an answer needs a wait of its
    // own, as loadAsync has.
    if (!board || !scene) return;
    const std::string id = scene->id;
    std::weak_ptr<Scenario> weakScene = scene;
    FTP(parts_.transfers, *board)
        .receive(
            kSceneFolder + id,
            [weakScene, onLoaded = std::move(onLoaded)](const QByteArray& data) {
                const auto text = sceneFileText(data);
                if (!text) return;
                // Marked before anything has parsed the text: it says that the file came, not that
                // it can be read.
                if (const auto read = weakScene.lock()) read->loaded = true;
                onLoaded(*text);
            },
            [id](std::int64_t result) {
                AppLogger::e(QStringLiteral("scene %1 not read: %2")
                                 .arg(QString::fromStdString(id))
                                 .arg(result));
            });
}

// `done` is called from the poll, not from the transfer, so it also gets its answer when load
// returns early for want of a main board or a scene: "" once the polls run out.
void ScenarioActions::loadAsync(const std::shared_ptr<Scenario>& scene, const Building& building,
                                std::function<void(const std::string& text)> done) const {
    auto wait = std::make_shared<SceneFileWait>();
    wait->done = std::move(done);
    std::weak_ptr<Scenario> weakScene = scene;
    load(scene, building, [wait, weakScene](const std::string& text) {
        const auto target = weakScene.lock();
        const auto read = target ? readScene(text, target->id) : nullptr;
        if (!read) return;
        target->fillFromScenario(*read);
        // Set last, because this is what the poll looks for: the scene is already filled when
        // `done` hears of it. An unreadable file returns above and leaves the wait to run out.
        wait->text = text;
    });
    pollSceneFile(parts_.clock, wait);
}

void ScenarioActions::edit(const std::shared_ptr<Scenario>& scene, Building& building) const {
    if (!scene) return;
    std::weak_ptr<Building> weakBuilding = building.weak_from_this();
    load(scene, building, [parts = parts_, weakBuilding, id = scene->id](const std::string& text) {
        const auto target = weakBuilding.lock();
        const auto read = target ? readScene(text, id) : nullptr;
        if (!read) return;
        // load marked the scene it was given; this is a new object made from the file and needs
        // its own mark.
        read->loaded = true;
        target->scenario = read;
        // The items take the scene's values before the building page is opened.
        read->loadPacketsToItems(target.get());
        enterSceneMode(parts, *target);
    });
}

// The route names no building, so the selected id and the mode are set before the page is shown.
void ScenarioActions::enterSceneMode(const Parts& parts, Building& building) {
    parts.auth.selectedBuildingId = building.id;
    building.scenarioMode = true;
    parts.routes.replaceAll("/building");
}

// For the bytes NUL, space, {"a":1}, NUL the last "}" is at index 8, so 9 bytes are kept; the loop
// drops the leading NUL, the trim drops the space, and {"a":1} remains. The characters are dropped
// before the trim, as a NUL in front would otherwise stop it. They go wherever they stand, inside
// strings too.
std::optional<std::string> ScenarioActions::sceneFileText(const QByteArray& data) {
    const qsizetype end = data.lastIndexOf('}');
    if (end < 0) return std::nullopt;
    std::string text;
    text.reserve(std::size_t(end + 1));
    for (const char c : data.left(end + 1))
        if (c != '\0' && c != '\b') text.push_back(c);
    // What stood before the object: white space only, in a file of the board's.
    const auto start = text.find_first_not_of(" \t\r\n");
    return start == std::string::npos ? text : text.substr(start);
}

} // namespace halvoro
