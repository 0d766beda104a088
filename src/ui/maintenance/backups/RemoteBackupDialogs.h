#pragma once

#include "core/support/Json.h"
#include "ui/maintenance/backups/BackupMakeDialog.h"
#include "ui/maintenance/backups/BackupManagerDialog.h"
#include "ui/maintenance/backups/BackupReviewDialog.h"

#include <functional>
#include <memory>

namespace halvoro {

class Building;
class RemoteListSync;

// The remote backups of a building, opened from its remote list's backup control: the stored
// copies in the "RemoteBackup" folder. `onChanged` runs once remotes were restored.
class RemoteBackupRestoreDialog : public BackupManagerDialog {
    Q_OBJECT
public:
    static RemoteBackupRestoreDialog* open(QWidget* from, const BackupScreens& screens,
                                           RemoteListSync& remoteLists,
                                           std::shared_ptr<Building> building,
                                           std::function<void()> onChanged);

private:
    RemoteBackupRestoreDialog(const BackupScreens& screens, RemoteListSync& remoteLists,
                              std::shared_ptr<Building> building, std::function<void()> onChanged);
};

// A new remote backup: the building's remotes by board, those without one last.
class RemoteBackupMakeDialog : public BackupMakeDialog {
    Q_OBJECT
public:
    static RemoteBackupMakeDialog* open(QWidget* from, const BackupScreens& screens,
                                        std::shared_ptr<Building> building,
                                        std::function<void()> onChanged);

private:
    RemoteBackupMakeDialog(const BackupScreens& screens, std::shared_ptr<Building> building,
                           std::function<void()> onChanged);
};

// A downloaded remote backup by board; the ticked remotes are merged into the building's list,
// stored and uploaded. `onChanged(all)` runs before it closes.
class RemoteRestoreReviewDialog : public BackupReviewDialog {
    Q_OBJECT
public:
    static RemoteRestoreReviewDialog* open(QWidget* from, const BackupScreens& screens,
                                           RemoteListSync& remoteLists,
                                           std::shared_ptr<Building> building, Json remotes,
                                           std::function<void(bool all)> onChanged);

    // Restores the ticked remotes (the confirm button).
    void saveRemotes() { restoreTicked(); }

private:
    RemoteRestoreReviewDialog(const BackupScreens& screens, RemoteListSync& remoteLists,
                              std::shared_ptr<Building> building, Json remotes,
                              std::function<void(bool all)> onChanged);
};

} // namespace halvoro
