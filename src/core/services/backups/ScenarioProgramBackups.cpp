/*
 * Collects chosen scenes or programs into one JSON backup and writes backup elements back to the
 * board, one at a time. Each run keeps its state in a shared work object that the pending
 * callbacks hold, and each callback re-enters the step function to go on with the next entry. The
 * building is held weakly and locked anew at each step, so a run ends silently, without `done`,
 * once it is gone. The callbacks also hold `this`, so this object must outlive the runs it
 * started.
 */
#include "core/services/backups/ScenarioProgramBackups.h"

#include "core/link/FTP.h"
#include "core/link/FtpData.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/scenario/Scenario.h"
#include "core/model/scenario/program/SmartScenario.h"
#include "core/protocol/file/BoardPath.h"
#include "core/services/ProgramActions.h"
#include "core/services/ScenarioActions.h"
#include "core/support/AppLogger.h"
#include "core/support/Clock.h"

namespace halvoro {

namespace {

std::string_view boardFolderOf(BackupRestoreMode mode) {
    return mode == BackupRestoreMode::Scenario ? ScenarioActions::kSceneFolder
                                               : SmartScenario::kFolder;
}

} // namespace

// State of one `collect` run. Only the list of the chosen mode is filled and the other stays
// empty, which lets both share `next`.
struct ScenarioProgramBackups::Collecting {
    std::weak_ptr<Building> building;
    // The chosen entries as the list held them when the backup started: a list read again from
    // the board meanwhile replaces the list's entries, and an entry being read must stay the one
    // its content goes to.
    std::vector<std::shared_ptr<Scenario>> scenes;
    std::vector<std::shared_ptr<SmartScenario>> programs;
    std::size_t next = 0;
    // The entry at `next` was read from the board (or its read gave up).
    bool read = false;
    Json collected = Json::array();
    std::function<void(QByteArray)> done;
};

// State of one `restore` run, shared by the write's transfer callback and its timer.
struct ScenarioProgramBackups::Restoring {
    std::weak_ptr<Building> building;
    BackupRestoreMode mode = BackupRestoreMode::Scenario;
    std::vector<Json> elements;
    std::size_t next = 0;
    // Which element's wait is running: a late answer of an earlier one is ignored.
    std::size_t waiting = 0;
    // Set by whichever comes first, the transfer's result or the timeout, so that an element is
    // reported once.
    bool answered = false;
    std::function<void(std::size_t, Written)> onElement;
    std::function<void()> done;
};

std::vector<ScenarioProgramBackups::Entry> ScenarioProgramBackups::entries(const Building& building,
                                                                           BackupRestoreMode mode) {
    std::vector<Entry> found;
    if (mode == BackupRestoreMode::Scenario) {
        for (const auto& scene : building.scenarios)
            if (scene) found.push_back({scene->id, scene->name, scene->loaded});
    } else {
        for (const auto& program : building.smartScenarios)
            if (program) found.push_back({program->id, program->name, program->loaded});
    }
    return found;
}

// When no entry has to be read from the board, `done` runs before this returns.
void ScenarioProgramBackups::collect(Building& building, BackupRestoreMode mode,
                                     std::set<std::string> ids,
                                     std::function<void(QByteArray file)> done) {
    auto work = std::make_shared<Collecting>();
    // The building must be owned by a shared_ptr: otherwise this pointer is empty, the first lock
    // fails and `done` never runs.
    work->building = building.weak_from_this();
    const auto chosen = [&ids](const auto& list, auto& into) {
        for (const auto& entry : list)
            if (entry && ids.count(entry->id)) into.push_back(entry);
    };
    if (mode == BackupRestoreMode::Scenario)
        chosen(building.scenarios, work->scenes);
    else
        chosen(building.smartScenarios, work->programs);
    work->done = std::move(done);
    collectNext(work);
}

// Runs until an entry needs a read, then returns and is called again by that read's callback. With
// A loaded and B not: A is added, `next` becomes 1 and B's read starts; the second call adds B and
// finishes.
void ScenarioProgramBackups::collectNext(const std::shared_ptr<Collecting>& work) {
    const auto building = work->building.lock();
    if (!building) return;
    const auto again = [this, work](const std::string&) { collectNext(work); };
    // The next entry from `work->next` on, read from the board first when it was not; true
    // while a read runs.
    const auto step = [&](const auto& entries, const auto& load) {
        for (; work->next < entries.size(); ++work->next) {
            const auto& entry = entries[work->next];
            // An entry is read at most once per run: `read` lets it through on the second visit
            // even if it is still not loaded. Without a board, entries go in as the list holds
            // them.
            if (!entry->loaded && !work->read && building->getDevice()) {
                // Set before the load starts, so that a callback arriving at once already finds
                // it.
                work->read = true;
                load(entry);
                return true;
            }
            // Cleared so that the next entry gets a read of its own.
            work->read = false;
            work->collected.push_back(entry->toJson());
        }
        return false;
    };
    // For programs the first step has an empty list and returns false at once; for scenes the
    // second finds `next` already past its empty list.
    const bool reading =
        step(work->scenes,
             [&](const auto& scene) { parts_.scenes.loadAsync(scene, *building, again); }) ||
        step(work->programs,
             [&](const auto& program) { parts_.programs.loadAsync(program, *building, again); });
    if (!reading)
        work->done(QByteArray::fromStdString(
            work->collected.dump(-1, ' ', false, Json::error_handler_t::replace)));
}

QByteArray ScenarioProgramBackups::boardFileOf(Json element) {
    // Erasing a key from a JSON value that is not an object throws, hence the check.
    if (element.is_object()) {
        element.erase("enabled");
        element.erase("uploaded");
    }
    return QByteArray::fromStdString(element.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void ScenarioProgramBackups::restore(Building& building, BackupRestoreMode mode,
                                     std::vector<Json> elements,
                                     std::function<void(std::size_t, Written)> onElement,
                                     std::function<void()> done) {
    auto work = std::make_shared<Restoring>();
    work->building = building.weak_from_this();
    work->mode = mode;
    work->elements = std::move(elements);
    work->onElement = std::move(onElement);
    work->done = std::move(done);
    restoreNext(work);
}

// Takes one element per call: it either fails at once and moves on, or starts a write whose end
// calls this again.
void ScenarioProgramBackups::restoreNext(const std::shared_ptr<Restoring>& work) {
    const auto building = work->building.lock();
    if (!building) return;
    if (work->next >= work->elements.size()) {
        if (work->mode == BackupRestoreMode::Scenario)
            parts_.scenes.requestList(*building);
        else
            parts_.programs.requestList(*building);
        return work->done();
    }
    // Advanced before anything can fail, so the next call moves on whatever becomes of this
    // element.
    const std::size_t index = work->next++;
    const Json& element = work->elements[index];
    const Json* id = element.is_object() && element.contains("id") ? &element["id"] : nullptr;
    // Asked for again at each element, as the building's board may change while a write is
    // awaited. Without a board each element fails, but is still reported.
    KnxDevice* board = building->getDevice();
    const auto path = id && id->is_string() && board
                          ? BoardPath::join(boardFolderOf(work->mode), id->get<std::string>())
                          : std::nullopt;
    if (!path) {
        AppLogger::e(QStringLiteral("a backup element has no board file to go to"));
        work->onElement(index, Written::failed);
        return restoreNext(work);
    }
    // Both are set before the timer and the transfer start, as either may call `finish`.
    work->waiting = index;
    work->answered = false;
    const auto finish = [this, work, index](Written written) {
        // If element 0 times out and element 1 is being written, `waiting` is 1, so a late result
        // for 0 is dropped. The timer of a write that did complete is dropped here too.
        if (work->answered || work->waiting != index) return;
        work->answered = true;
        work->onElement(index, written);
        restoreNext(work);
    };
    // The timeout only moves the run on; nothing here stops the transfer, so its result may still
    // arrive.
    parts_.clock.singleShot(kWriteWaitMs, [finish] { finish(Written::timedOut); });
    FTP(parts_.transfers, *board)
        .send(true, *path, boardFileOf(element), [finish](std::int64_t result) {
            if (result != FtpResult::ok)
                AppLogger::e(QStringLiteral("a backup element was not written: %1").arg(result));
            finish(result == FtpResult::ok ? Written::written : Written::failed);
        });
}

} // namespace halvoro
