/*
 * Carries out what can be done with a program on a building's main board, using two channels.
 * Listing, switching and deleting are commands sent through the router, while saving and loading
 * move the program's file by FTP. The calls return before the board has answered, so the callbacks
 * hold shared or weak pointers and check what still exists. After a save the list is requested
 * again, so that it comes from the board and not from local changes.
 */
#include "core/services/ProgramActions.h"

#include "core/link/FTP.h"
#include "core/link/FtpData.h"
#include "core/link/FtpTransfers.h"
#include "core/model/board/CommandRouter.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/scenario/program/SmartScenario.h"
#include "core/protocol/bridge/COMM_BR_CHANGE_SMART_SCENE_STATE.h"
#include "core/protocol/bridge/COMM_BR_GET_SMART_SCENE.h"
#include "core/protocol/file/BoardPath.h"
#include "core/protocol/file/FtpExplorerCommands.h"
#include "core/support/AppLogger.h"
#include "core/support/Clock.h"
#include "core/support/DecimalText.h"
#include "core/support/JsonCodec.h"
#include "core/support/Snackbar.h"
#include "core/support/l10n/AppLocalizations.h"

#include <algorithm>

namespace halvoro {
namespace {

// The board path of the program's file; none for an id that would name another file.
std::optional<std::string> programPath(const SmartScenario& program) {
    const auto path = BoardPath::join(SmartScenario::kFolder, program.id);
    if (!path)
        AppLogger::e(QStringLiteral("program id %1 names no file of its folder")
                         .arg(QString::fromStdString(program.id)));
    return path;
}

// One awaited read: whether the file arrived, and the looks made.
struct AwaitedLoad {
    // Set by load's callback and read by the timed looks; both share this object, so it lives
    // until the last of them lets go.
    bool loaded = false;
    int waits = 0;
    std::function<void(const std::string&)> answered;
};

// Looks once at once, then again after each wait by scheduling itself. With 200 waits of 50 ms it
// gives up after about 10 seconds.
void lookForLoad(Clock& clock, std::weak_ptr<int> alive, std::shared_ptr<AwaitedLoad> load) {
    // Tested before the limit, so a file that arrives during the last wait still counts as "Ok".
    if (load->loaded) return load->answered("Ok");
    if (load->waits >= ProgramActions::kLoadWaits) return load->answered("");
    ++load->waits;
    clock.singleShot(ProgramActions::kLoadWaitMs, [&clock, alive, load] {
        // Must come first: with the owner gone, the look ends and `answered` is never called.
        if (alive.expired()) return;
        lookForLoad(clock, alive, load);
    });
}

} // namespace

std::string programSavedMessage(Language language, const std::string& name) {
    switch (language) {
    case Language::Persian:
        return "برنامه " + name + " با موفقیت ذخیره شد";
    // Leaves the switch for the English text at the end, which also serves a language value
    // without a case of its own.
    case Language::English:
        break;
    case Language::Arabic:
        return "تم حفظ البرنامج " + name + " بنجاح";
    }
    return "Program " + name + " saved successfully";
}

// Parts consists of references, so the copy save() puts into its callback reaches the same router,
// snackbar and current language even after this object is gone. What they refer to must live
// longer than the transfers.
ProgramActions::ProgramActions(Parts parts) : parts_(parts) {}

void ProgramActions::requestList(const Building& building) const {
    if (KnxDevice* board = building.getDevice())
        parts_.router.send(COMM_BR_GET_SMART_SCENE(), board);
}

void ProgramActions::save(const std::shared_ptr<SmartScenario>& program, const Building& building,
                          std::function<void()> onDone) {
    KnxDevice* board = building.getDevice();
    if (!program || !board) return;
    // A program that already has an id keeps it, so saving it again writes to the same file.
    if (program->id.empty()) {
        // Ids are seconds since the epoch; a second already given, or held by a program the
        // board lists, is passed over, so that a save never replaces another program's file.
        const auto listed = [&building](std::int64_t id) {
            const std::string text = std::to_string(id);
            return std::any_of(building.smartScenarios.begin(), building.smartScenarios.end(),
                               [&text](const auto& each) { return each && each->id == text; });
        };
        // With lastGivenId_ at 1700000000, that id and all below it count as taken, and 1700000001
        // is free unless a listed program holds it. This covers a program saved a moment ago that
        // the board's list doesn't show yet.
        program->id = SmartScenario::createNewUniqueID(
            parts_.clock.nowMs(),
            [this, &listed](std::int64_t id) { return id <= lastGivenId_ || listed(id); });
        // An id that doesn't parse as a number leaves the old mark in place.
        lastGivenId_ = parseDecimal(program->id).value_or(lastGivenId_);
    }
    program->active = 1;
    const auto path = programPath(*program);
    if (!path || parts_.transfers.existsBefore(*path, board->uid)) return;
    // The callback holds the building weakly, so a running transfer doesn't keep a closed building
    // alive. The program is held strongly, because its name and id are needed at the end.
    std::weak_ptr<const Building> weakBuilding = building.weak_from_this();
    FTP(parts_.transfers, *board)
        .send(true, *path, program->fileBytes(),
              [parts = parts_, weakBuilding, program,
               onDone = std::move(onDone)](std::int64_t result) {
                  if (result != FtpResult::ok) {
                      AppLogger::e(QStringLiteral("program %1 not written: %2")
                                       .arg(QString::fromStdString(program->id))
                                       .arg(result));
                      return;
                  }
                  const auto target = weakBuilding.lock();
                  // With the building gone there is no notice and onDone does not run, although
                  // the file was written.
                  if (!target) return;
                  // The main board is looked up again, because the pointer from the start of the
                  // save may no longer be valid. Without one, only the list request is left out.
                  if (KnxDevice* mainBoard = target->getDevice())
                      parts.router.send(COMM_BR_GET_SMART_SCENE(), mainBoard);
                  parts.snackbar.displaySnackbar(
                      std::string(AppLocalizations(parts.language).programs()),
                      programSavedMessage(parts.language, program->name));
                  if (onDone) onDone();
              });
}

void ProgramActions::load(const std::shared_ptr<SmartScenario>& program, const Building& building,
                          std::function<void()> onLoaded) const {
    KnxDevice* board = building.getDevice();
    if (!program || !board) return;
    const auto path = programPath(*program);
    if (!path) return;
    // Held weakly, so a program dropped while its file is on the way is not kept alive for it, and
    // the bytes are then ignored.
    std::weak_ptr<SmartScenario> weakProgram = program;
    FTP(parts_.transfers, *board)
        .receive(
            *path,
            [weakProgram, onLoaded = std::move(onLoaded)](const QByteArray& bytes) {
                const auto target = weakProgram.lock();
                if (!target) return;
                // Covers both the parsing of the bytes and the filling of the program; after a
                // failure in either, onLoaded is not run.
                try {
                    target->fillFromJson(SmartScenario::fileObject(bytes), false);
                } catch (const std::exception& error) {
                    AppLogger::d(QStringLiteral("program %1 not read: %2")
                                     .arg(QString::fromStdString(target->id), error.what()));
                    return;
                }
                if (onLoaded) onLoaded();
            },
            [](std::int64_t) {});
}

void ProgramActions::loadAsync(const std::shared_ptr<SmartScenario>& program,
                               const Building& building,
                               std::function<void(const std::string&)> answered) const {
    auto awaited = std::make_shared<AwaitedLoad>();
    awaited->answered = std::move(answered);
    // load reports only success. A missing board, an unusable id or an unreadable file leaves the
    // flag unset, and the caller gets "" after the last look.
    load(program, building, [awaited] { awaited->loaded = true; });
    lookForLoad(parts_.clock, alive_, awaited);
}

// Sends the state the program has now and leaves the program unchanged, so callers must not flip
// `active` beforehand.
void ProgramActions::changeState(const SmartScenario& program, const Building& building) const {
    if (KnxDevice* board = building.getDevice())
        parts_.router.send(COMM_BR_CHANGE_SMART_SCENE_STATE(program.id, program.active != 0),
                           board);
}

void ProgramActions::remove(const SmartScenario& program, const Building& building) const {
    KnxDevice* board = building.getDevice();
    // The id is sent as a bare file name beside the folder, so it has to pass the name check here;
    // otherwise nothing is sent.
    if (!board || !BoardPath::isSafeName(program.id)) return;
    parts_.router.send(COMM_FTP_DELETE_FILES(std::string(SmartScenario::kFolder), {program.id}),
                       board);
}

} // namespace halvoro
