#pragma once

#include "ui/maintenance/backups/BackupScreens.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QString>

#include <functional>
#include <set>
#include <string>
#include <vector>

class QAbstractButton;
class QCheckBox;

namespace halvoro {

class CircularProgress;

// What a backup may be made of: entries under headings (a board's, or none), each by its id.
struct BackupChoices {
    struct Entry {
        std::string id;
        QString name;
        // Shows a green tick: its content was read already.
        bool loaded = false;
    };
    struct Section {
        // None: the entries follow without a heading.
        QString heading;
        std::vector<Entry> entries{};
    };
    std::vector<Section> sections{};
    // Whether the selection buttons stay usable while the backup is being stored.
    bool selectWhileBusy = false;
    // The selection buttons' pictures.
    Symbol selectAllIcon = Symbol::CheckCircle;
    Symbol clearAllIcon = Symbol::Remove;
    // Stores a backup of the chosen ids; `stored` learns whether the server took it.
    std::function<void(std::set<std::string> ids, std::function<void(bool stored)> stored)> store{};
};

// Makes a backup: the user ticks entries (or all, or none) and saves. A save the server took
// closes the dialog and then runs `onStored`; any other end says so and keeps the selection.
// Each kind opens its own named one (RemoteBackupMakeDialog, ScenarioProgramBackupMakeDialog).
class BackupMakeDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    // Selects every entry that has an id; clears the selection.
    void selectAll();
    void deselectAll();
    // Stores a backup of the selected entries.
    void saveSelectedBackup();

    const std::set<std::string>& selected() const { return selected_; }
    bool busy() const { return busy_; }
    QAbstractButton* saveButton() const { return save_; }
    QAbstractButton* selectAllButton() const { return selectAll_; }
    QAbstractButton* clearAllButton() const { return clearAll_; }
    const std::vector<QCheckBox*>& rows() const { return rows_; }

protected:
    BackupMakeDialog(const BackupScreens& screens, BackupChoices choices,
                     std::function<void()> onStored);

private:
    BackupMakeDialog(const BackupScreens& screens, BackupChoices choices,
                     std::function<void()> onStored, QWidget* body, QAbstractButton* save);
    void showState();

    BackupScreens screens_;
    BackupChoices choices_;
    std::function<void()> onStored_;
    std::set<std::string> selected_;
    bool busy_ = false;
    QAbstractButton* save_;
    CircularProgress* saving_;
    QAbstractButton* selectAll_ = nullptr;
    QAbstractButton* clearAll_ = nullptr;
    std::vector<QCheckBox*> rows_;
};

} // namespace halvoro
