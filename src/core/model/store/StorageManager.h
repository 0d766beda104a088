#pragma once

#include "core/model/store/KeyValueFile.h"
#include "core/support/JsonValue.h"

#include <QString>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace halvoro {

// The installation's local key-value store of texts; the application object owns the one store
// and hands it to what reads or writes it. Every write updates memory at once and is persisted
// before it returns, atomically, to a file only the user can read.
class StorageManager {
public:
    StorageManager() = default;
    StorageManager(const StorageManager&) = delete;
    StorageManager& operator=(const StorageManager&) = delete;

    // Opens the store in `folder` (made, and restricted to the user, when needed) and loads it.
    // Called once at start-up before anything reads the store; calling it again reopens the
    // store from `folder`. Before it, the store is empty and nothing is persisted. Gives
    // whether changes will be persisted (a failure is logged, never thrown).
    bool init(const QString& folder = defaultFolder());
    // The application's data folder.
    static QString defaultFolder();
    // The store's file in `folder`.
    static QString filePath(const QString& folder);

    // The stored text; "" when the key is absent.
    std::string readString(std::string_view key) const;
    // The stored text read as a JSON object; none when the key is absent or holds no object.
    JsonValue readJson(std::string_view key) const;
    // The stored text parsed strictly: exactly "true" or "false", anything else is none.
    std::optional<bool> readBool(std::string_view key) const;
    bool containsKey(std::string_view key) const;

    // True once persisted. A failure is logged and gives false; the new value is still seen in
    // memory, except for a text that is not UTF-8, which is refused.
    bool writeString(std::string_view key, std::string value);
    // Writes "true" or "false".
    bool writeBool(std::string_view key, bool value);
    bool remove(std::string_view key);
    // Erases every key.
    bool clear();
    // Erases every key that starts with none of `keptPrefixes`.
    bool clearAllBut(std::initializer_list<std::string_view> keptPrefixes);

private:
    KeyValueFile file_;
};

} // namespace halvoro
