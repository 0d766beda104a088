#pragma once

#include "core/services/backups/BackupFiles.h"
#include "core/support/Json.h"
#include "ui/maintenance/backups/BackupMakeDialog.h"
#include "ui/maintenance/backups/BackupManagerDialog.h"
#include "ui/maintenance/backups/BackupReviewDialog.h"

#include <functional>
#include <memory>

namespace halvoro {

class Building;
class ScenarioProgramBackups;

// The backups of a building's scenes or programs (by `mode`), opened from their lists' backup
// buttons; an employee of the building also chooses between the user's and the employees'
// copies. `onChanged` runs once every ticked entry of a backup was written to the main board.
class ScenarioProgramBackupRestoreDialog : public BackupManagerDialog {
    Q_OBJECT
public:
    static ScenarioProgramBackupRestoreDialog* open(QWidget* from, const BackupScreens& screens,
                                                    ScenarioProgramBackups& backups,
                                                    BackupRestoreMode mode,
                                                    std::shared_ptr<Building> building,
                                                    std::function<void()> onChanged);

private:
    ScenarioProgramBackupRestoreDialog(const BackupScreens& screens,
                                       ScenarioProgramBackups& backups, BackupRestoreMode mode,
                                       std::shared_ptr<Building> building,
                                       std::function<void()> onChanged);
};

// A new backup of the scenes or programs, stored in `environment`'s folder; entries not read
// yet are read from the main board first.
class ScenarioProgramBackupMakeDialog : public BackupMakeDialog {
    Q_OBJECT
public:
    static ScenarioProgramBackupMakeDialog*
    open(QWidget* from, const BackupScreens& screens, ScenarioProgramBackups& backups,
         BackupRestoreMode mode, BackupRestoreEmployeeMode environment,
         std::shared_ptr<Building> building, std::function<void()> onChanged);

private:
    ScenarioProgramBackupMakeDialog(const BackupScreens& screens, ScenarioProgramBackups& backups,
                                    BackupRestoreMode mode, BackupRestoreEmployeeMode environment,
                                    std::shared_ptr<Building> building,
                                    std::function<void()> onChanged);
};

// A downloaded scene or program backup, one row per element; the ticked ones are written to the
// main board one after the other, then the board is asked for its list again.
class ScenarioProgramRestoreReviewDialog : public BackupReviewDialog {
    Q_OBJECT
public:
    static ScenarioProgramRestoreReviewDialog* open(QWidget* from, const BackupScreens& screens,
                                                    ScenarioProgramBackups& backups,
                                                    std::shared_ptr<Building> building,
                                                    std::function<void(bool all)> onChanged,
                                                    BackupRestoreMode mode, Json scenarios);

    // Writes the ticked elements to the board (the confirm button).
    void saveScenarios() { restoreTicked(); }

private:
    ScenarioProgramRestoreReviewDialog(const BackupScreens& screens,
                                       ScenarioProgramBackups& backups,
                                       std::shared_ptr<Building> building,
                                       std::function<void(bool all)> onChanged,
                                       BackupRestoreMode mode, Json scenarios);
};

} // namespace halvoro
