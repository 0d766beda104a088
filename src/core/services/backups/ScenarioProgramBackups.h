#pragma once

#include "core/services/backups/BackupFiles.h"
#include "core/support/Json.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace halvoro {

class Building;
class Clock;
class FtpTransfers;
class ProgramActions;
class ScenarioActions;

// A building's scenes and programs as their backups see them: collected from the main board into
// a backup file, and a backup's elements written back to the board one after the other.
class ScenarioProgramBackups {
public:
    struct Parts {
        ScenarioActions& scenes;
        ProgramActions& programs;
        FtpTransfers& transfers;
        Clock& clock;
    };
    // An element's write counts as lost when its transfer has not completed within 10 s.
    static constexpr std::int64_t kWriteWaitMs = 10000;

    explicit ScenarioProgramBackups(Parts parts) : parts_(parts) {}

    // An entry of the building's list of `mode`: its id, name and whether its file was read.
    struct Entry {
        std::string id;
        std::string name;
        bool loaded = false;
    };
    static std::vector<Entry> entries(const Building& building, BackupRestoreMode mode);

    // The backup of the entries whose ids are in `ids`, in list order as the list holds them now
    // (a list read again meanwhile changes nothing): each entry not read yet is read from the
    // main board first, one after the other (kept as the list knows it when its file does not
    // come); then `done` gets the JSON array in UTF-8. Nothing runs once the building is gone.
    void collect(Building& building, BackupRestoreMode mode, std::set<std::string> ids,
                 std::function<void(QByteArray file)> done);

    // How an element's write to the board ended.
    enum class Written { written, failed, timedOut };
    // Writes each element, in order, to the main board's folder of `mode` under its "id", the
    // next one only when the last completed, failed or timed out; each element's file is its
    // JSON text without the review's keys ("enabled", "uploaded"). An element without a text
    // id, or whose id would leave the folder, fails without a transfer. `onElement` learns each
    // element's end; then the board is asked for its list again and `done` runs.
    void restore(Building& building, BackupRestoreMode mode, std::vector<Json> elements,
                 std::function<void(std::size_t index, Written written)> onElement,
                 std::function<void()> done);

    // The board file of a backup element: its JSON text without the review's keys.
    static QByteArray boardFileOf(Json element);

private:
    struct Collecting;
    struct Restoring;
    void collectNext(const std::shared_ptr<Collecting>& work);
    void restoreNext(const std::shared_ptr<Restoring>& work);

    Parts parts_;
};

} // namespace halvoro
