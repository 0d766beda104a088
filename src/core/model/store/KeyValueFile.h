#pragma once

#include <QString>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace halvoro {

// Text values by text key, held in memory and persisted as one JSON object in a private file.
// Every change is written through at once (atomically), so nothing is lost on exit or crash.
class KeyValueFile {
public:
    // Loads `path`. A missing file is an empty store; a file that is not a JSON object of texts
    // is logged and set aside, never overwritten, and the store starts empty. When the file
    // can be neither read nor set aside the store still works in memory but is not persisted.
    // Gives whether changes will be persisted.
    bool open(const QString& path);

    // Forgets the file: the store starts empty and works in memory only.
    void close();

    const QString& path() const { return _path; }

    // Null when the key holds nothing.
    const std::string* find(std::string_view key) const;

    // Each change takes effect in memory at once; the result says whether it was persisted
    // (failures are logged). Keys and values must be UTF-8: other texts are refused and leave
    // the store unchanged.
    bool set(std::string_view key, std::string value);
    bool erase(std::string_view key);
    bool clear();
    // Erases every key that starts with none of `keptPrefixes`.
    bool clearAllBut(std::initializer_list<std::string_view> keptPrefixes);

private:
    bool load();
    bool persist() const;

    QString _path;
    bool _persistent = false;
    std::map<std::string, std::string, std::less<>> _values;
};

} // namespace halvoro
