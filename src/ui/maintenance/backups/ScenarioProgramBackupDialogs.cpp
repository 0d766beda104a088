/*
 * Fits the shared backup dialogs to scenes or programs, with `mode` choosing between them
 * throughout. The manager passes the chosen environment on to the make dialog, where it decides
 * both the folder and the number of copies kept. Saving first collects the entries into a file and
 * then uploads it, and restoring hands the ticked elements to ScenarioProgramBackups, which
 * reports on them one at a time. `backups` is held by reference in the callbacks and must outlive
 * the dialogs, while the building is kept alive by shared ownership.
 */
#include "ui/maintenance/backups/ScenarioProgramBackupDialogs.h"

#include "core/model/building/Building.h"
#include "core/services/backups/BuildingFileStore.h"
#include "core/services/backups/ScenarioProgramBackups.h"
#include "ui/toolkit/frames/DialogRoute.h"

#include <QPointer>

namespace halvoro {

namespace {

// Lists the entries in one section without a title, and gives the make dialog a store step that
// runs in two asynchronous parts: collect, then upload.
BackupChoices scenarioProgramChoices(const BackupScreens& screens, ScenarioProgramBackups& backups,
                                     BackupRestoreMode mode, BackupRestoreEmployeeMode environment,
                                     std::shared_ptr<Building> building) {
    BackupChoices choices;
    choices.selectWhileBusy = true;
    BackupChoices::Section all;
    for (const auto& entry : ScenarioProgramBackups::entries(*building, mode))
        all.entries.push_back({entry.id, QString::fromStdString(entry.name), entry.loaded});
    choices.sections.push_back(std::move(all));
    // Shared so that the store callback and the collect callback can each hold it. The upload
    // starts only once the file is there, by which time the make dialog may have let go of its own
    // copy.
    auto store = std::make_shared<BuildingFileStore>(screens.server);
    choices.store = [store, &backups, mode, environment,
                     building](std::set<std::string> ids, std::function<void(bool)> stored) {
        // `stored` travels through the collect callback into the upload, which gets the job of
        // reporting the result. Nothing is reported from here directly.
        backups.collect(
            *building, mode, std::move(ids),
            [store, mode, environment, building, stored = std::move(stored)](QByteArray file) {
                // The folder and the history count both come from the same `environment`, fixed
                // when the dialog was opened, so a copy is counted against the limit of the folder
                // it goes to.
                store->upload(building->id, backupFolder(mode, environment),
                              backupHistoryCount(environment), file, stored);
            });
    };
    return choices;
}

// Needs `count` to equal the number of elements the review holds, because the rows are plain
// indices into them.
BackupReviewKind scenarioProgramReview(ScenarioProgramBackups& backups, BackupRestoreMode mode,
                                       std::shared_ptr<Building> building, std::size_t count) {
    BackupReviewKind kind;
    kind.title = QStringLiteral("بازبینی ") + (mode == BackupRestoreMode::Scenario
                                                   ? QStringLiteral("سناریو ها")
                                                   : QStringLiteral("برنامه ها "));
    // The heading stays empty, so the rows follow without a card title. A count of 3 gives the
    // elements {0, 1, 2}, in file order.
    BackupReviewKind::Card rows;
    for (std::size_t index = 0; index < count; ++index)
        rows.elements.push_back(index);
    kind.cards.push_back(std::move(rows));
    kind.restore = [&backups, mode, building](BackupReviewDialog& review,
                                              std::vector<std::size_t> ticked,
                                              std::function<void()> done) {
        // Copies the elements in the order of `ticked`, so that position `at` in `chosen` and in
        // `ticked` means the same element. The marks below depend on this.
        std::vector<Json> chosen;
        for (const std::size_t index : ticked)
            chosen.push_back(review.elements()[index]);
        // Writing to the board can outlast the review. Reports that arrive after it is gone find a
        // null pointer and mark nothing.
        QPointer<BackupReviewDialog> alive(&review);
        // Progress is reported by position among the chosen elements, not by element index, hence
        // the lookup in `ticked`. With ticked {1, 4}, a report for position 1 marks element 4. Any
        // result other than `written` counts as failed.
        backups.restore(
            *building, mode, std::move(chosen),
            [alive, ticked](std::size_t at, ScenarioProgramBackups::Written written) {
                if (alive)
                    alive->mark(ticked.at(at), written == ScenarioProgramBackups::Written::written
                                                   ? BackupReviewDialog::Outcome::restored
                                                   : BackupReviewDialog::Outcome::failed);
            },
            std::move(done));
    };
    return kind;
}

// The scenes' or programs' manager: employees of the building may keep their own copies.
BackupManagerKind scenarioProgramManager(const BackupScreens& screens,
                                         ScenarioProgramBackups& backups, BackupRestoreMode mode,
                                         std::shared_ptr<Building> building) {
    BackupManagerKind kind;
    kind.title =
        QStringLiteral("مدیریت نسخه های پشتیبان ") +
        (mode == BackupRestoreMode::Scenario ? QStringLiteral("سناریو") : QStringLiteral("برنامه"));
    kind.environments = true;
    // Takes the environment as an argument instead of capturing it, because the user can switch it
    // while the manager is open.
    kind.folder = [mode](BackupRestoreEmployeeMode environment) {
        return backupFolder(mode, environment);
    };
    // `mode` is fixed for the manager's lifetime, while `environment` arrives with each call. The
    // new backup therefore goes to the environment the manager passes at that moment.
    kind.openMake = [screens, &backups, mode, building](QWidget* over,
                                                        BackupRestoreEmployeeMode environment,
                                                        std::function<void()> stored) {
        ScenarioProgramBackupMakeDialog::open(over, screens, backups, mode, environment, building,
                                              std::move(stored));
    };
    // The review needs no environment: once downloaded, the elements are restored the same way
    // whichever folder they came from. The callback comes before the mode and the elements in this
    // `open`, unlike in the remote review's.
    kind.openReview = [screens, &backups, mode, building](QWidget* over, Json elements,
                                                          std::function<void(bool)> restored) {
        ScenarioProgramRestoreReviewDialog::open(over, screens, backups, building,
                                                 std::move(restored), mode, std::move(elements));
    };
    return kind;
}

} // namespace

// Both the base and the manager's callbacks need the building, so it is copied into each. Moving
// it into one argument could leave null for the other.
ScenarioProgramBackupRestoreDialog::ScenarioProgramBackupRestoreDialog(
    const BackupScreens& screens, ScenarioProgramBackups& backups, BackupRestoreMode mode,
    std::shared_ptr<Building> building, std::function<void()> onChanged)
    : BackupManagerDialog(screens, building,
                          scenarioProgramManager(screens, backups, mode, building),
                          std::move(onChanged)) {}

ScenarioProgramBackupRestoreDialog* ScenarioProgramBackupRestoreDialog::open(
    QWidget* from, const BackupScreens& screens, ScenarioProgramBackups& backups,
    BackupRestoreMode mode, std::shared_ptr<Building> building, std::function<void()> onChanged) {
    auto* manager = new ScenarioProgramBackupRestoreDialog(
        screens, backups, mode, std::move(building), std::move(onChanged));
    manager->openOver(from);
    return manager;
}

// The building can be moved here, since the choices are its single user; their store callback then
// keeps it alive.
ScenarioProgramBackupMakeDialog::ScenarioProgramBackupMakeDialog(
    const BackupScreens& screens, ScenarioProgramBackups& backups, BackupRestoreMode mode,
    BackupRestoreEmployeeMode environment, std::shared_ptr<Building> building,
    std::function<void()> onChanged)
    : BackupMakeDialog(
          screens, scenarioProgramChoices(screens, backups, mode, environment, std::move(building)),
          std::move(onChanged)) {}

ScenarioProgramBackupMakeDialog* ScenarioProgramBackupMakeDialog::open(
    QWidget* from, const BackupScreens& screens, ScenarioProgramBackups& backups,
    BackupRestoreMode mode, BackupRestoreEmployeeMode environment,
    std::shared_ptr<Building> building, std::function<void()> onChanged) {
    auto* dialog = new ScenarioProgramBackupMakeDialog(screens, backups, mode, environment,
                                                       std::move(building), std::move(onChanged));
    DialogRoute::open(from, dialog);
    return dialog;
}

// `scenarios` is copied into the base rather than moved, because its size is read in a
// neighbouring argument. Argument order is not fixed, so a move could make the count 0 and leave
// the review without rows.
ScenarioProgramRestoreReviewDialog::ScenarioProgramRestoreReviewDialog(
    const BackupScreens& screens, ScenarioProgramBackups& backups,
    std::shared_ptr<Building> building, std::function<void(bool all)> onChanged,
    BackupRestoreMode mode, Json scenarios)
    : BackupReviewDialog(
          screens, scenarios,
          scenarioProgramReview(backups, mode, std::move(building), scenarios.size()),
          std::move(onChanged)) {}

// Creates the review and hands it to the dialog route, while the manager's own `open` uses
// `openOver` instead.
ScenarioProgramRestoreReviewDialog* ScenarioProgramRestoreReviewDialog::open(
    QWidget* from, const BackupScreens& screens, ScenarioProgramBackups& backups,
    std::shared_ptr<Building> building, std::function<void(bool all)> onChanged,
    BackupRestoreMode mode, Json scenarios) {
    auto* review = new ScenarioProgramRestoreReviewDialog(
        screens, backups, std::move(building), std::move(onChanged), mode, std::move(scenarios));
    DialogRoute::open(from, review);
    return review;
}

} // namespace halvoro
