/*
 * Names the store folders and history counts of scenario and program backups, labels stored files
 * for display, and turns downloaded bytes into JSON elements. The functions share no state and
 * report bad input in what they return. A name without a readable time is labelled with the given
 * time, and a file that cannot be used comes back as a fault with no elements.
 */
#include "core/services/backups/BackupFiles.h"

#include "core/model/scenario/program/Repeat.h"
#include "core/model/time/JalaliDate.h"
#include "core/protocol/wire/Cipher.h"
#include "core/support/JsonCodec.h"

#include <QStringList>

#include <algorithm>

namespace halvoro {

std::string backupFolder(BackupRestoreMode mode, BackupRestoreEmployeeMode environment) {
    const std::string base = mode == BackupRestoreMode::Scenario ? "Scenario" : "Program";
    return environment == BackupRestoreEmployeeMode::Employee ? base + "Emp" : base;
}

int backupHistoryCount(BackupRestoreEmployeeMode environment) {
    return environment == BackupRestoreEmployeeMode::Employee ? 3 : 5;
}

std::string backupFileLabel(std::string name, const QDateTime& now) {
    // Each search starts again at the front, so pieces that close up into a new ".data" after an
    // erase go too.
    for (auto at = name.find(".data"); at != std::string::npos; at = name.find(".data"))
        name.erase(at, 5);
    const QString stripped = QString::fromStdString(name);
    const QStringList pieces = stripped.split(QLatin1Char('-'));
    QDateTime when;
    // Six pieces become ISO text: "2024-05-01-10-20-30" is read as "2024-05-01T10:20:30". Pieces
    // after the sixth are ignored; with fewer, `when` stays invalid and the whole name is tried
    // next.
    if (pieces.size() >= 6)
        when = QDateTime::fromString(pieces.mid(0, 3).join(QLatin1Char('-')) + QLatin1Char('T') +
                                         pieces.mid(3, 3).join(QLatin1Char(':')),
                                     Qt::ISODate);
    if (!when.isValid()) when = QDateTime::fromString(stripped, Qt::ISODate);
    if (!when.isValid()) when = now;
    // ISO text without an offset is local already; this matters for a time that carried "Z" or an
    // offset.
    when = when.toLocalTime();
    const auto date = JalaliDate::fromDate(when.date());
    if (!date) return {};
    const std::string year =
        QStringLiteral("%1").arg(date->year, 4, 10, QLatin1Char('0')).toStdString();
    return std::to_string(date->day) + " " + std::string(persianMonthName(date->month)) + " " +
           year + " ساعت " + when.toString(QStringLiteral("HH:mm")).toStdString();
}

BackupContent readBackupFile(const std::optional<QByteArray>& bytes, const Cipher* cipher) {
    BackupContent content;
    if (!bytes || bytes->isEmpty()) {
        content.fault = BackupFault::notDownloaded;
        return content;
    }
    Json elements = parseJsonOrDiscarded(bytes->toStdString());
    // Plain JSON is tried first, and the cipher only on whole 16-byte blocks: 32 bytes are
    // deciphered, 33 stay unreadable.
    if (elements.is_discarded() && cipher && bytes->size() % 16 == 0) {
        try {
            // The cipher pads the text to whole blocks: the array ends at its last bracket.
            QByteArray plain = cipher->decryptBytes(*bytes);
            // Without a bracket lastIndexOf gives -1, so the text is cut to nothing and does not
            // parse.
            plain.truncate(plain.lastIndexOf(']') + 1);
            elements = parseJsonOrDiscarded(plain.toStdString());
        } catch (const CipherError&) {
            elements = Json(Json::value_t::discarded);
        }
    }
    // An empty array passes, as all_of holds for no elements: "[]" is a backup of nothing, not a
    // fault.
    const bool whole =
        elements.is_array() && std::all_of(elements.begin(), elements.end(),
                                           [](const Json& element) { return element.is_object(); });
    if (!whole) {
        content.fault = BackupFault::unreadable;
        return content;
    }
    content.elements = std::move(elements);
    return content;
}

} // namespace halvoro
