#include "core/model/store/KeyValueFile.h"

#include "core/model/store/PrivateFiles.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonTextWriter.h"

#include <QFile>
#include <QUtf8StringView>

namespace halvoro {
namespace {

bool isUtf8(std::string_view text) {
    return QUtf8StringView(text.data(), qsizetype(text.size())).isValidUtf8();
}

} // namespace

bool KeyValueFile::open(const QString& path) {
    _path = path;
    _values.clear();
    _persistent = load();
    return _persistent;
}

void KeyValueFile::close() {
    _path.clear();
    _values.clear();
    _persistent = false;
}

bool KeyValueFile::load() {
    if (!usablePrivateFile(_path)) return false;
    QFile file(_path);
    if (!file.exists()) return true;
    if (!file.open(QIODevice::ReadOnly)) {
        AppLogger::e(QStringLiteral("cannot read the store %1: %2").arg(_path, file.errorString()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    const auto json =
        parseJsonOrDiscarded(std::string_view(bytes.constData(), size_t(bytes.size())));
    bool usable = json.is_object();
    if (usable) {
        for (const auto& [key, value] : json.items()) {
            if (!value.is_string()) {
                usable = false;
                break;
            }
            _values.emplace(key, value.get<std::string>());
        }
    }
    if (usable) return true;

    _values.clear();
    AppLogger::e(QStringLiteral("the store %1 is corrupt; starting empty").arg(_path));
    return setAsideBrokenFile(_path).has_value();
}

const std::string* KeyValueFile::find(std::string_view key) const {
    const auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

bool KeyValueFile::set(std::string_view key, std::string_view value) {
    if (!isUtf8(key) || !isUtf8(value)) {
        AppLogger::e(QStringLiteral("refused a store value that is not UTF-8 text"));
        return false;
    }
    const auto it = _values.find(key);
    // Rewriting the whole file for a value it already holds would only cost time.
    if (it != _values.end() && it->second == value) return _persistent || persist();
    _values.insert_or_assign(std::string(key), std::string(value));
    return persist();
}

bool KeyValueFile::erase(std::string_view key) {
    const auto it = _values.find(key);
    if (it != _values.end()) _values.erase(it);
    return persist();
}

bool KeyValueFile::clear() {
    _values.clear();
    return persist();
}

bool KeyValueFile::persist() const {
    if (!_persistent) {
        AppLogger::e(QStringLiteral("the store is not open for writing; change kept in memory"));
        return false;
    }
    // Written straight from the map: the signed-in account alone can be megabytes.
    std::size_t size = 2;
    for (const auto& [key, value] : _values)
        size += key.size() + value.size() + 6;
    JsonTextWriter writer;
    writer.reserve(size + size / 8);
    writer.beginObject();
    for (const auto& [key, value] : _values)
        writer.key(key).value(value);
    writer.endObject();
    const std::string text = writer.take();
    return writePrivateFile(_path, QByteArray(text.data(), qsizetype(text.size())));
}

} // namespace halvoro
