#include "core/support/JsonTextWriter.h"

#include "core/support/JsonCodec.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace halvoro {

void JsonTextWriter::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (empty_.empty()) return;
    if (!empty_.back()) out_ += ',';
    empty_.back() = false;
}

void JsonTextWriter::open(char bracket) {
    separate();
    out_ += bracket;
    empty_.push_back(true);
}

void JsonTextWriter::close(char bracket) {
    empty_.pop_back();
    out_ += bracket;
}

JsonTextWriter& JsonTextWriter::beginObject() {
    open('{');
    return *this;
}

JsonTextWriter& JsonTextWriter::endObject() {
    close('}');
    return *this;
}

JsonTextWriter& JsonTextWriter::beginArray() {
    open('[');
    return *this;
}

JsonTextWriter& JsonTextWriter::endArray() {
    close(']');
    return *this;
}

JsonTextWriter& JsonTextWriter::key(std::string_view name) {
    value(name);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

JsonTextWriter& JsonTextWriter::value(std::int64_t number) {
    separate();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out_.append(digits, end);
    return *this;
}

JsonTextWriter& JsonTextWriter::value(bool flag) {
    separate();
    out_ += flag ? "true" : "false";
    return *this;
}

JsonTextWriter& JsonTextWriter::value(std::string_view text) {
    separate();
    // Printable ASCII needs no escaping but for the quote and the backslash; anything else is
    // escaped (and checked as UTF-8) by the library, so both forms stay identical.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
    });
    if (!plain) {
        out_ += Json(std::string(text)).dump();
        return *this;
    }
    out_ += '"';
    out_ += text;
    out_ += '"';
    return *this;
}

JsonTextWriter& JsonTextWriter::value(const Json& json) {
    separate();
    out_ += json.dump();
    return *this;
}

JsonTextWriter& JsonTextWriter::null() {
    separate();
    out_ += "null";
    return *this;
}

std::string JsonTextWriter::take() {
    empty_.clear();
    afterKey_ = false;
    return std::exchange(out_, {});
}

} // namespace halvoro
