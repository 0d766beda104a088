#include "core/support/JsonTextWriter.h"

#include "core/support/JsonCodec.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <utility>

namespace halvoro {

void JsonTextWriter::separate() {
    // Every value and container starts here, between two whole tokens.
    if (sink_ && out_.size() >= drainBytes_) {
        sink_(out_);
        drained_ += out_.size();
        out_.clear();
    }
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (needsComma_) out_ += ',';
    needsComma_ = depth_ > 0;
}

void JsonTextWriter::open(char bracket) {
    separate();
    out_ += bracket;
    ++depth_;
    needsComma_ = false;
}

void JsonTextWriter::close(char bracket) {
    --depth_;
    out_ += bracket;
    // The closed container was a member of the one around it.
    needsComma_ = depth_ > 0;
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

namespace {

template <typename Number> void appendNumber(std::string& out, Number number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(digits, end);
}

} // namespace

JsonTextWriter& JsonTextWriter::value(std::int64_t number) {
    separate();
    appendNumber(out_, number);
    return *this;
}

JsonTextWriter& JsonTextWriter::value(bool flag) {
    separate();
    out_ += flag ? "true" : "false";
    return *this;
}

// No control characters, quotes or backslashes, and valid UTF-8. Anything else goes through the
// library, which escapes (and checks) it, so that both forms stay identical.
bool JsonTextWriter::isPlainText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            if (lead < 0x20 || lead == '"' || lead == '\\') return false;
            ++i;
            continue;
        }
        // Two to four bytes; overlong forms, surrogates and values past U+10FFFF are not plain.
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (second < low || second > high) return false;
        for (std::size_t k = 2; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

JsonTextWriter& JsonTextWriter::value(std::string_view text) {
    separate();
    if (!isPlainText(text)) {
        out_ += Json(std::string(text)).dump();
        return *this;
    }
    out_ += '"';
    out_ += text;
    out_ += '"';
    return *this;
}

JsonTextWriter& JsonTextWriter::value(const Json& json) {
    // Containers, whole numbers and text are written here, which spares the library's
    // per-call output buffer; fractions keep the library's number form.
    switch (json.type()) {
    case Json::value_t::object:
        beginObject();
        for (const auto& [name, member] : json.items())
            key(name).value(member);
        return endObject();
    case Json::value_t::array:
        beginArray();
        for (const Json& member : json)
            value(member);
        return endArray();
    case Json::value_t::string:
        return value(std::string_view(json.get_ref<const std::string&>()));
    case Json::value_t::number_integer:
        return value(json.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        separate();
        appendNumber(out_, json.get<std::uint64_t>());
        return *this;
    case Json::value_t::boolean:
        return value(json.get<bool>());
    case Json::value_t::null:
        return null();
    default:
        separate();
        out_ += json.dump();
        return *this;
    }
}

JsonTextWriter& JsonTextWriter::value(double number) {
    // The library's own form of a fraction (shortest text that reads back the same).
    separate();
    out_ += Json(number).dump();
    return *this;
}

JsonTextWriter& JsonTextWriter::null() {
    separate();
    out_ += "null";
    return *this;
}

void JsonTextWriter::drainTo(std::function<void(std::string_view)> sink, std::size_t bytes) {
    sink_ = std::move(sink);
    drainBytes_ = bytes;
}

JsonTextWriter::Mark JsonTextWriter::mark() const {
    return {size(), depth_, !needsComma_, afterKey_};
}

void JsonTextWriter::rollBack(const Mark& at) {
    if (at.bytes < drained_) throw std::logic_error("the text marked was handed over already");
    out_.resize(at.bytes - drained_);
    depth_ = at.depth;
    needsComma_ = !at.containerEmpty;
    afterKey_ = at.afterKey;
}

std::string_view JsonTextWriter::textSince(const Mark& at) const {
    if (at.bytes < drained_) throw std::logic_error("the text marked was handed over already");
    return std::string_view(out_).substr(at.bytes - drained_);
}

std::string JsonTextWriter::take() {
    drained_ = 0;
    depth_ = 0;
    needsComma_ = false;
    afterKey_ = false;
    return std::exchange(out_, {});
}

} // namespace halvoro
