#pragma once

#include "core/support/Json.h"

#include <QByteArray>
#include <QDateTime>

#include <cstddef>
#include <optional>
#include <string>

namespace halvoro {

class Cipher;

// What a scenario program backup holds, named as its store folder's base.
enum class BackupRestoreMode { Scenario, Program };
// Whose copies: the building user's, or its employees' kept apart.
enum class BackupRestoreEmployeeMode { User, Employee };

// A building keeps at most this many backups of a kind.
inline constexpr std::size_t kMostBackups = 5;
inline constexpr char kRemoteBackupFolder[] = "RemoteBackup";
inline constexpr int kRemoteBackupHistory = 3;

// The store folder: the mode's name, followed by "Emp" for the employees' copies.
std::string backupFolder(BackupRestoreMode mode, BackupRestoreEmployeeMode environment);
// How many files the server keeps in that folder: 5 of the user's, 3 of the employees'.
int backupHistoryCount(BackupRestoreEmployeeMode environment);

// The label of a stored backup named by the server's storage time ("2024-05-01-10-20-30.data"):
// its local time on the Persian calendar, "11 اردیبهشت 1403 ساعت 10:20". A name that reads as
// no time shows `now`.
std::string backupFileLabel(std::string name, const QDateTime& now);

// Why a backup downloaded for a restore gives nothing to restore.
enum class BackupFault { none, notDownloaded, unreadable };
struct BackupContent {
    BackupFault fault = BackupFault::none;
    // The elements, each a JSON object, in file order; empty on a fault.
    Json elements = Json::array();
};
// A backup file: a JSON array of objects in UTF-8. With `cipher`, a file enciphered by it reads
// as well. Anything else (not UTF-8 JSON, not an array, an element no object) is unreadable as a
// whole, so that no restore starts from half a file.
BackupContent readBackupFile(const std::optional<QByteArray>& bytes,
                             const Cipher* cipher = nullptr);

} // namespace halvoro
