/*
 * Fits the shared manager, make and review dialogs to a building's remotes. The manager opens the
 * other two: making groups the remotes by board and uploads the chosen ones as one file, while
 * reviewing lays a backup's elements out by board and hands the ticked ones to RemoteListSync. The
 * builder functions at the top hold the behaviour, and the dialog classes pass their results to
 * the base classes. The callbacks share ownership of the building, but they reach `remoteLists`
 * and the members of `screens` by reference, so those objects must outlive the dialogs.
 */
#include "ui/maintenance/backups/RemoteBackupDialogs.h"

#include "core/model/building/Building.h"
#include "core/model/remote/BuildingRemotes.h"
#include "core/model/remote/URRemote.h"
#include "core/protocol/wire/Cipher.h"
#include "core/services/backups/BuildingFileStore.h"
#include "core/services/backups/RemoteBackups.h"
#include "core/services/building/RemoteListSync.h"
#include "ui/toolkit/frames/DialogRoute.h"

#include <QPointer>

namespace halvoro {

namespace {

// The remotes of the building to choose from, by board.
BackupChoices remoteChoices(const BackupScreens& screens, std::shared_ptr<Building> building) {
    // The groups and names are taken once, when the dialog is built. The store callback reads the
    // building again at save time, so the file holds the remotes as they are then, not as they
    // were listed.
    BackupChoices choices;
    choices.selectAllIcon = Symbol::SelectAll;
    choices.clearAllIcon = Symbol::CheckBoxOutlineBlank;
    const auto groups = groupRemotes(*building);
    const auto entriesOf = [](const std::vector<std::shared_ptr<URRemote>>& remotes) {
        std::vector<BackupChoices::Entry> entries;
        for (const auto& remote : remotes)
            entries.push_back({remote->id, QString::fromStdString(remote->name), false});
        return entries;
    };
    for (const auto& group : groups.boards)
        choices.sections.push_back(
            {QString::fromStdString(group.board.label), entriesOf(group.members)});
    // Adds the section only when it has rows, so a building whose remotes all have a board shows
    // no empty heading.
    if (!groups.withoutBoard.empty())
        choices.sections.push_back(
            {QStringLiteral("ریموتهای بدون دستگاه"), entriesOf(groups.withoutBoard)});
    auto store = std::make_shared<BuildingFileStore>(screens.server);
    choices.store = [store, building](std::set<std::string> ids, std::function<void(bool)> stored) {
        // Checked at save time, because the list's state then is what counts. A list that is not
        // loaded reports false and uploads nothing, so no file is made from an incomplete list.
        if (!building->remotes.loaded()) return stored(false);
        store->upload(building->id, kRemoteBackupFolder, kRemoteBackupHistory,
                      remoteBackupBytes(*building, ids), std::move(stored));
    };
    return choices;
}

// The review of a remote backup: a card per board in order of first appearance in the backup,
// then the remotes without one.
BackupReviewKind remoteReview(RemoteListSync& remoteLists, std::shared_ptr<Building> building,
                              const Json& elements) {
    BackupReviewKind kind;
    kind.title = QStringLiteral("بازبینی ریموتها");
    kind.tellsWhenNoneTicked = false;
    // The groups hold indices into `elements`, not remotes, because ticks, marks and the restore
    // all address an element by its place in the file. With elements 0 and 3 on one board, 2 on
    // another and 1 on none, the cards get {0, 3}, {2} and {1}.
    const auto groups = groupBackupEntries(*building, elements);
    for (const auto& group : groups.boards)
        kind.cards.push_back({QStringLiteral("دستگاه ") + QString::fromStdString(group.board.key),
                              Symbol::Devices, group.members});
    if (!groups.withoutBoard.empty())
        kind.cards.push_back(
            {QStringLiteral("دستگاه ندارن"), Symbol::DevicesOther, groups.withoutBoard});
    // Runs in two stages: elements that cannot be read as remotes are marked failed at once, and
    // the rest go to the list sync together and are marked when it reports back.
    kind.restore = [&remoteLists, building](BackupReviewDialog& review,
                                            std::vector<std::size_t> ticked,
                                            std::function<void()> done) {
        std::vector<Json> chosen;
        for (const std::size_t index : ticked)
            chosen.push_back(review.elements()[index]);
        // The loop below relies on one result per chosen element, in the same order, with null for
        // an element that gave no remote.
        const auto read = readBackupRemotes(*building, chosen);
        std::vector<std::shared_ptr<URRemote>> remotes;
        std::vector<std::size_t> readIndices;
        // Keeps `remotes` and `readIndices` in step, so the later marks reach the right rows. With
        // ticked {0, 2, 5} and a null second result, row 2 is marked failed and `readIndices`
        // becomes {0, 5}.
        for (std::size_t at = 0; at < ticked.size(); ++at) {
            if (read[at]) {
                remotes.push_back(read[at]);
                readIndices.push_back(ticked[at]);
                continue;
            }
            review.mark(ticked[at], BackupReviewDialog::Outcome::failed);
        }
        // With nothing readable there is nothing to merge, so the list sync is not called. `done`
        // must still run here, or the review would keep waiting for its end.
        if (remotes.empty()) return done();
        // The review may be destroyed before the list sync answers. The guarded pointer then reads
        // as null and the marks are skipped.
        QPointer<BackupReviewDialog> alive(&review);
        // A list not yet known is refused whole; a merged list the server did not take stays
        // here, and the list's own warning says the server failed.
        const bool merges = building->remotes.loaded() && building->remotes.versionValid();
        // The answer's own flag is ignored: `merges`, read before the call, decides the marks. All
        // the readable remotes therefore share one outcome.
        remoteLists.restoreRemotes(
            *building, remotes, [alive, readIndices, merges, done = std::move(done)](bool) {
                if (alive)
                    for (const std::size_t index : readIndices)
                        alive->mark(index, merges ? BackupReviewDialog::Outcome::restored
                                                  : BackupReviewDialog::Outcome::failed);
                // Stands outside the check on the review, so the end is reported even when the
                // marks were skipped.
                done();
            });
    };
    return kind;
}

// The remote backups' manager: one folder, no employees' copies.
BackupManagerKind remoteManager(const BackupScreens& screens, RemoteListSync& remoteLists,
                                std::shared_ptr<Building> building) {
    BackupManagerKind kind;
    kind.title = QStringLiteral("مدیریت نسخه های پشتیبان ریموت");
    // The mode is ignored, since remotes have the same folder whoever asks.
    kind.folder = [](BackupRestoreEmployeeMode) { return std::string(kRemoteBackupFolder); };
    // Captures `screens` by value, which copies a struct of references: the callback does not
    // depend on the caller's struct, but still depends on the objects behind it.
    kind.openMake = [screens, building](QWidget* over, BackupRestoreEmployeeMode,
                                        std::function<void()> stored) {
        RemoteBackupMakeDialog::open(over, screens, building, std::move(stored));
    };
    kind.openReview = [screens, &remoteLists, building](QWidget* over, Json elements,
                                                        std::function<void(bool)> restored) {
        RemoteRestoreReviewDialog::open(over, screens, remoteLists, building, std::move(elements),
                                        std::move(restored));
    };
    // Asks the building for its cipher on each call and turns a CipherError into an empty result,
    // so the exception does not reach the manager.
    kind.cipher = [building]() -> std::optional<Cipher> {
        try {
            return building->cipher();
        } catch (const CipherError&) {
            return std::nullopt;
        }
    };
    return kind;
}

} // namespace

// `building` is copied into both arguments rather than moved into one. The order in which
// arguments are evaluated is not fixed, so a move could leave the other one with null.
RemoteBackupRestoreDialog::RemoteBackupRestoreDialog(const BackupScreens& screens,
                                                     RemoteListSync& remoteLists,
                                                     std::shared_ptr<Building> building,
                                                     std::function<void()> onChanged)
    : BackupManagerDialog(screens, building, remoteManager(screens, remoteLists, building),
                          std::move(onChanged)) {}

RemoteBackupRestoreDialog* RemoteBackupRestoreDialog::open(QWidget* from,
                                                           const BackupScreens& screens,
                                                           RemoteListSync& remoteLists,
                                                           std::shared_ptr<Building> building,
                                                           std::function<void()> onChanged) {
    auto* manager = new RemoteBackupRestoreDialog(screens, remoteLists, std::move(building),
                                                  std::move(onChanged));
    manager->openOver(from);
    return manager;
}

RemoteBackupMakeDialog::RemoteBackupMakeDialog(const BackupScreens& screens,
                                               std::shared_ptr<Building> building,
                                               std::function<void()> onChanged)
    : BackupMakeDialog(screens, remoteChoices(screens, std::move(building)), std::move(onChanged)) {
}

RemoteBackupMakeDialog* RemoteBackupMakeDialog::open(QWidget* from, const BackupScreens& screens,
                                                     std::shared_ptr<Building> building,
                                                     std::function<void()> onChanged) {
    auto* dialog = new RemoteBackupMakeDialog(screens, std::move(building), std::move(onChanged));
    DialogRoute::open(from, dialog);
    return dialog;
}

// `remotes` is both grouped into cards and kept by the base, so it is copied, not moved. The
// indices on the cards are valid only for that same sequence of elements.
RemoteRestoreReviewDialog::RemoteRestoreReviewDialog(const BackupScreens& screens,
                                                     RemoteListSync& remoteLists,
                                                     std::shared_ptr<Building> building,
                                                     Json remotes,
                                                     std::function<void(bool all)> onChanged)
    : BackupReviewDialog(screens, remotes, remoteReview(remoteLists, std::move(building), remotes),
                         std::move(onChanged)) {}

// The constructor is private, so outside callers come through here and get a review that has
// already been handed to the dialog route.
RemoteRestoreReviewDialog*
RemoteRestoreReviewDialog::open(QWidget* from, const BackupScreens& screens,
                                RemoteListSync& remoteLists, std::shared_ptr<Building> building,
                                Json remotes, std::function<void(bool all)> onChanged) {
    auto* review = new RemoteRestoreReviewDialog(screens, remoteLists, std::move(building),
                                                 std::move(remotes), std::move(onChanged));
    DialogRoute::open(from, review);
    return review;
}

} // namespace halvoro
