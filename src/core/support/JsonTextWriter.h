#pragma once

#include "core/support/Json.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace halvoro {

// Writes compact JSON text exactly as the JSON library's dump() writes the same document, but
// straight from values: for large files, building the document first costs several times the
// writing. Keys are written in the order given.
class JsonTextWriter {
public:
    JsonTextWriter& beginObject();
    JsonTextWriter& endObject();
    JsonTextWriter& beginArray();
    JsonTextWriter& endArray();
    JsonTextWriter& key(std::string_view name);

    JsonTextWriter& value(std::int64_t number);
    JsonTextWriter& value(bool flag);
    JsonTextWriter& value(std::string_view text);
    JsonTextWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonTextWriter& value(const std::string& text) { return value(std::string_view(text)); }
    // A whole document, as its dump().
    JsonTextWriter& value(const Json& json);
    JsonTextWriter& null();

    // Makes room for `bytes` of text at once, so that a large file is not copied as it grows.
    void reserve(std::size_t bytes) { out_.reserve(bytes); }
    // The text written; the writer is left empty.
    std::string take();

private:
    // A comma between the members of the open object or array.
    void separate();
    void open(char bracket);
    void close(char bracket);

    std::string out_;
    // Per open container: whether it has no member yet.
    std::vector<bool> empty_;
    bool afterKey_ = false;
};

} // namespace halvoro
