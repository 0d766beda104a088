/*
 * Puts typed reads and writes over one KeyValueFile, which holds the values in memory and saves
 * them on each change. Until init has opened the file, reads find nothing and writes stay in
 * memory. Booleans and JSON objects are kept as plain texts and parsed anew on each read, so a
 * text of the wrong form reads as none.
 */
#include "core/model/store/StorageManager.h"

#include "core/model/store/PrivateFiles.h"
#include "core/support/JsonCodec.h"

#include <QStandardPaths>

#include <utility>

namespace halvoro {
bool StorageManager::init(const QString& folder) {
    if (!makePrivateFolder(folder)) {
        // Drops whatever an earlier init loaded, so a refused folder leaves an empty store that
        // works in memory only.
        file_.close();
        return false;
    }
    return file_.open(filePath(folder));
}

QString StorageManager::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString StorageManager::filePath(const QString& folder) {
    return folder + QStringLiteral("/store.json");
}

std::string StorageManager::readString(std::string_view key) const {
    const std::string* value = file_.find(key);
    // A stored empty text looks the same as an absent key here; containsKey tells them apart.
    return value ? *value : std::string();
}

JsonValue StorageManager::readJson(std::string_view key) const {
    const std::string* value = file_.find(key);
    if (!value) return {};
    Json json = parseJsonOrDiscarded(*value);
    // Valid JSON of another kind, such as [1] or 5, also gives none.
    if (!json.is_object()) return {};
    return JsonValue(std::move(json));
}

std::optional<bool> StorageManager::readBool(std::string_view key) const {
    const std::string* value = file_.find(key);
    if (!value) return std::nullopt;
    if (*value == "true") return true;
    if (*value == "false") return false;
    return std::nullopt;
}

bool StorageManager::containsKey(std::string_view key) const {
    return file_.find(key) != nullptr;
}

bool StorageManager::writeString(std::string_view key, std::string value) {
    return file_.set(key, std::move(value));
}

bool StorageManager::writeBool(std::string_view key, bool value) {
    return writeString(key, value ? "true" : "false");
}

bool StorageManager::remove(std::string_view key) {
    return file_.erase(key);
}

bool StorageManager::clear() {
    return file_.clear();
}

bool StorageManager::clearAllBut(std::initializer_list<std::string_view> keptPrefixes) {
    return file_.clearAllBut(keptPrefixes);
}

} // namespace halvoro
