#include "core/model/store/KeyValueFile.h"

#include "core/model/store/PrivateFiles.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonTextWriter.h"

#include <QFile>
#include <QIODevice>
#include <QUtf8StringView>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace halvoro {
namespace {

bool isUtf8(std::string_view text) {
    return QUtf8StringView(text.data(), qsizetype(text.size())).isValidUtf8();
}

using Values = std::map<std::string, std::string, std::less<>>;

// Reads the store's usual shape, a JSON object of texts, without the general parser. The sealed
// account is one text of megabytes; the general lexer walks it a character at a time and held
// up the window's first paint. Printable ASCII texts without escapes are taken whole here; any
// other text is decoded by the general parser, so escapes and UTF-8 keep its exact rules. Gives
// nothing for text of any other shape: the general parser then decides.
class FlatTextObjectReader {
public:
    explicit FlatTextObjectReader(std::string_view text) : text_(text) {}

    std::optional<Values> read() {
        Values values;
        if (!take('{')) return std::nullopt;
        if (!take('}')) {
            do {
                auto key = text();
                if (!key || !take(':')) return std::nullopt;
                auto value = text();
                if (!value) return std::nullopt;
                // A repeated key keeps its last value, as the general parser does.
                values.insert_or_assign(std::move(*key), std::move(*value));
                if (values.size() > JsonLimits{}.maxKeys) return std::nullopt;
            } while (take(','));
            if (!take('}')) return std::nullopt;
        }
        skipSpace();
        if (at_ != text_.size()) return std::nullopt;
        return values;
    }

private:
    void skipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' ||
                                      text_[at_] == '\r' || text_[at_] == '\t'))
            ++at_;
    }

    bool take(char c) {
        skipSpace();
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }

    static bool plainAscii(std::string_view body) {
        bool plain = true;
        for (const char c : body)
            plain &= c >= 0x20 && c < 0x7f && c != '\\';
        return plain;
    }

    std::optional<std::string> text() {
        skipSpace();
        if (at_ >= text_.size() || text_[at_] != '"') return std::nullopt;
        const std::size_t open = at_;
        std::size_t close = open + 1;
        for (;;) {
            const void* quote = std::memchr(text_.data() + close, '"', text_.size() - close);
            if (!quote) return std::nullopt;
            close = std::size_t(static_cast<const char*>(quote) - text_.data());
            std::size_t backslashes = 0;
            while (text_[close - 1 - backslashes] == '\\')
                ++backslashes;
            if (backslashes % 2 == 0) break;
            ++close;
        }
        at_ = close + 1;
        const std::string_view body = text_.substr(open + 1, close - open - 1);
        if (plainAscii(body)) return std::string(body);
        const Json decoded = parseJsonOrDiscarded(text_.substr(open, close - open + 1));
        if (!decoded.is_string()) return std::nullopt;
        return decoded.get<std::string>();
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

std::optional<Values> readTextObject(std::string_view text) {
    if (auto values = FlatTextObjectReader(text).read()) return values;
    const auto json = parseJsonOrDiscarded(text);
    if (!json.is_object()) return std::nullopt;
    Values values;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) return std::nullopt;
        values.emplace(key, value.get<std::string>());
    }
    return values;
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

    if (auto values = readTextObject(std::string_view(bytes.constData(), size_t(bytes.size())))) {
        _values = std::move(*values);
        return true;
    }

    _values.clear();
    AppLogger::e(QStringLiteral("the store %1 is corrupt; starting empty").arg(_path));
    return setAsideBrokenFile(_path).has_value();
}

const std::string* KeyValueFile::find(std::string_view key) const {
    const auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

bool KeyValueFile::set(std::string_view key, std::string value) {
    if (!isUtf8(key) || !isUtf8(value)) {
        AppLogger::e(QStringLiteral("refused a store value that is not UTF-8 text"));
        return false;
    }
    const auto it = _values.find(key);
    // Rewriting the whole file for a value it already holds would only cost time.
    if (it != _values.end() && it->second == value) return _persistent || persist();
    _values.insert_or_assign(std::string(key), std::move(value));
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

bool KeyValueFile::clearAllBut(std::initializer_list<std::string_view> keptPrefixes) {
    std::erase_if(_values, [keptPrefixes](const auto& entry) {
        return std::none_of(keptPrefixes.begin(), keptPrefixes.end(),
                            [&entry](std::string_view prefix) {
                                return std::string_view(entry.first).starts_with(prefix);
                            });
    });
    return persist();
}

bool KeyValueFile::persist() const {
    if (!_persistent) {
        AppLogger::e(QStringLiteral("the store is not open for writing; change kept in memory"));
        return false;
    }
    // Written straight from the map, each plain value as it is held: the signed-in account alone
    // can be megabytes, and joining the file into one text first would copy them twice.
    return writePrivateFile(_path, [this](QIODevice& file) {
        const auto put = [&file](std::string_view text) {
            return file.write(text.data(), qint64(text.size())) == qint64(text.size());
        };
        bool written = put("{");
        bool first = true;
        for (const auto& [key, value] : _values) {
            JsonTextWriter text;
            text.value(key);
            const std::string head = (std::exchange(first, false) ? "" : ",") + text.take() + ':';
            if (JsonTextWriter::isPlainText(value)) {
                written = written && put(head + '"') && put(value) && put("\"");
            } else {
                text.value(value);
                written = written && put(head + text.take());
            }
        }
        return written && put("}");
    });
}

} // namespace halvoro
