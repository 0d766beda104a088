#pragma once

#include "core/services/backups/BackupFiles.h"
#include "core/services/backups/BuildingFileStore.h"
#include "core/support/Json.h"
#include "ui/maintenance/backups/BackupScreens.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;
class QVBoxLayout;

namespace halvoro {

class Building;
class Cipher;

// What one kind of backup (remotes, scenes, programs) gives the manager.
struct BackupManagerKind {
    QString title;
    // Whether the employees' copies may be chosen (only an employee of the building sees it).
    bool environments = false;
    std::function<std::string(BackupRestoreEmployeeMode)> folder{};
    // Opens the dialog that makes a backup; `stored` runs once it stored one.
    std::function<void(QWidget* from, BackupRestoreEmployeeMode environment,
                       std::function<void()> stored)>
        openMake{};
    // Opens the review of a backup read whole; `restored` (true when everything ticked was put
    // back) runs as the review ends its restore.
    std::function<void(QWidget* from, Json elements, std::function<void(bool all)> restored)>
        openReview{};
    // The cipher an enciphered backup file may be read with; none: plain files only.
    std::function<std::optional<Cipher>()> cipher{};
};

// The stored backups of one kind of a building: lists them by their labels (at most five), makes
// a new one, opens one for review and deletes one. Each kind opens its own named manager
// (RemoteBackupRestoreDialog, ScenarioProgramBackupRestoreDialog) in an auto-height frame.
class BackupManagerDialog : public QWidget {
    Q_OBJECT
public:
    // Asks the server for the folder's list again.
    void loadData();

    bool busy() const { return busy_; }
    const std::vector<std::string>& files() const { return files_; }
    BackupRestoreEmployeeMode environment() const { return environment_; }
    QAbstractButton* createButton() const { return create_; }
    // The environment toggle's two buttons; empty when it is not shown.
    const std::vector<QAbstractButton*>& environmentButtons() const { return environments_; }
    // A row per file, and its delete button, in list order.
    const std::vector<QAbstractButton*>& rows() const { return rows_; }
    const std::vector<QAbstractButton*>& deleteButtons() const { return deletes_; }

protected:
    BackupManagerDialog(const BackupScreens& screens, std::shared_ptr<Building> building,
                        BackupManagerKind kind, std::function<void()> onRestored);
    // Shows this manager over `from`, in its frame titled by its kind.
    void openOver(QWidget* from);

private:
    void redraw();
    void chooseEnvironment(BackupRestoreEmployeeMode environment);
    void create();
    // Fetches the stored file and opens its review; a file that does not read opens none.
    void downloadBackup(const std::string& name);
    void deleteBackup(const std::string& name);
    std::string folder() const { return kind_.folder(environment_); }

    BackupScreens screens_;
    std::shared_ptr<Building> building_;
    BackupManagerKind kind_;
    std::function<void()> onRestored_;
    BuildingFileStore store_;
    bool busy_ = true;
    std::vector<std::string> files_;
    BackupRestoreEmployeeMode environment_ = BackupRestoreEmployeeMode::User;
    // Answers of an earlier listing are dropped.
    int listing_ = 0;
    QAbstractButton* create_;
    QVBoxLayout* list_;
    std::vector<QAbstractButton*> environments_;
    std::vector<QAbstractButton*> rows_;
    std::vector<QAbstractButton*> deletes_;
};

} // namespace halvoro
