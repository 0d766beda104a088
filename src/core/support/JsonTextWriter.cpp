#include "core/support/JsonTextWriter.h"

#include "core/support/JsonCodec.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace halvoro {

void JsonTextWriter::grow(std::size_t bytes) {
    // Doubling keeps a file that outgrows its reserve to a few copies.
    out_.resize(std::max(out_.size() * 2, used_ + bytes));
}

// Inline: every token goes through these, and only this file calls them.
inline char* JsonTextWriter::room(std::size_t bytes) {
    if (used_ + bytes > out_.size()) grow(bytes);
    return out_.data() + used_;
}

inline void JsonTextWriter::put(char c) {
    *room(1) = c;
    ++used_;
}

inline void JsonTextWriter::put(std::string_view text) {
    std::copy(text.begin(), text.end(), room(text.size()));
    used_ += text.size();
}

void JsonTextWriter::drain() {
    sink_(std::string_view(out_.data(), used_));
    drained_ += used_;
    used_ = 0;
}

inline char* JsonTextWriter::token(std::size_t bytes) {
    // Every value and container starts here, between two whole tokens.
    if (used_ >= drainBytes_) drain();
    char* at = room(bytes + 1);
    if (afterKey_) {
        afterKey_ = false;
        return at;
    }
    if (needsComma_) {
        *at++ = ',';
        ++used_;
    }
    needsComma_ = depth_ > 0;
    return at;
}

void JsonTextWriter::open(char bracket) {
    *token(1) = bracket;
    ++used_;
    ++depth_;
    needsComma_ = false;
}

void JsonTextWriter::close(char bracket) {
    --depth_;
    put(bracket);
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

template <typename Number> void JsonTextWriter::putNumber(Number number) {
    // The longest 64-bit number, sign included, is 20 characters.
    char* at = token(20);
    used_ = std::size_t(std::to_chars(at, at + 20, number).ptr - out_.data());
}

JsonTextWriter& JsonTextWriter::value(std::int64_t number) {
    putNumber(number);
    return *this;
}

inline void JsonTextWriter::putWord(std::string_view word) {
    std::copy(word.begin(), word.end(), token(word.size()));
    used_ += word.size();
}

JsonTextWriter& JsonTextWriter::value(bool flag) {
    putWord(flag ? "true" : "false");
    return *this;
}

namespace {

// The length of the valid UTF-8 sequence of two to four bytes at the start of `text`, or 0:
// overlong forms, surrogates and values past U+10FFFF are not valid.
std::size_t multiByteLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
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
        return 0;
    }
    if (length > text.size()) return 0;
    const auto second = static_cast<unsigned char>(text[1]);
    if (second < low || second > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) return 0;
    return length;
}

// Whether an ASCII byte is written as an escape: control characters, quotes, backslashes.
bool escaped(unsigned char byte) {
    return byte < 0x20 || byte == '"' || byte == '\\';
}

// Whether none of the eight bytes at `bytes` is past ASCII, a control character, a quote or a
// backslash (each test tells whether any byte is so, exactly).
bool plainWord(const char* bytes) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highs = 0x8080808080808080;
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    const auto zeroByte = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
    const std::uint64_t beyondAscii = word & highs;
    const std::uint64_t control = (word - 0x20 * ones) & ~word & highs;
    const std::uint64_t quote = zeroByte(word ^ (std::uint64_t('"') * ones));
    const std::uint64_t backslash = zeroByte(word ^ (std::uint64_t('\\') * ones));
    return (beyondAscii | control | quote | backslash) == 0;
}

// The length of the run at the start of `text` that is written as it stands; it stops at a byte
// to escape or at a sequence that is not UTF-8.
std::size_t plainRun(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // Eight bytes at a time while none is past ASCII or to escape: names and keys are mostly
        // plain, and a stored account is megabytes of them.
        if (i + 8 <= text.size() && plainWord(text.data() + i)) {
            i += 8;
            continue;
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            if (escaped(byte)) break;
            ++i;
            continue;
        }
        const std::size_t length = multiByteLength(text.substr(i));
        if (length == 0) break;
        i += length;
    }
    return i;
}

// The letter of the library's short escape of an ASCII byte, or 0 for those it writes as \u00XX.
char shortEscape(unsigned char byte) {
    switch (byte) {
    case '"':
        return '"';
    case '\\':
        return '\\';
    case '\b':
        return 'b';
    case '\f':
        return 'f';
    case '\n':
        return 'n';
    case '\r':
        return 'r';
    case '\t':
        return 't';
    default:
        return 0;
    }
}

} // namespace

// No control characters, quotes or backslashes, and valid UTF-8.
bool JsonTextWriter::isPlainText(std::string_view text) {
    return plainRun(text) == text.size();
}

JsonTextWriter& JsonTextWriter::key(std::string_view name) {
    putText(name, ':');
    afterKey_ = true;
    return *this;
}

JsonTextWriter& JsonTextWriter::value(std::string_view text) {
    putText(text, '\0');
    return *this;
}

void JsonTextWriter::putText(std::string_view text, char after) {
    const std::size_t run = plainRun(text);
    if (run != text.size()) return putEscaped(text, run, after);
    // The common case, with its quotes and what follows, at once.
    char* at = token(text.size() + 3);
    *at++ = '"';
    std::copy(text.begin(), text.end(), at);
    at[text.size()] = '"';
    at[text.size() + 1] = after;
    used_ += text.size() + (after ? 3 : 2);
}

void JsonTextWriter::putEscaped(std::string_view text, std::size_t run, char after) {
    *token(1) = '"';
    const std::size_t start = used_++;
    for (std::string_view rest = text;;) {
        // Runs of what needs no escape go at once.
        put(rest.substr(0, run));
        rest.remove_prefix(run);
        if (rest.empty()) break;
        const auto byte = static_cast<unsigned char>(rest.front());
        if (byte >= 0x80) {
            // Not UTF-8: the library refuses it with its own error.
            used_ = start;
            put(Json(std::string(text)).dump());
            if (after) put(after);
            return;
        }
        if (const char letter = shortEscape(byte)) {
            const char escape[] = {'\\', letter};
            put(std::string_view(escape, sizeof escape));
        } else {
            constexpr char hex[] = "0123456789abcdef";
            const char escape[] = {'\\', 'u', '0', '0', hex[byte >> 4], hex[byte & 0xF]};
            put(std::string_view(escape, sizeof escape));
        }
        rest.remove_prefix(1);
        run = plainRun(rest);
    }
    put('"');
    if (after) put(after);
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
        putNumber(json.get<std::uint64_t>());
        return *this;
    case Json::value_t::boolean:
        return value(json.get<bool>());
    case Json::value_t::null:
        return null();
    default:
        putWord(json.dump());
        return *this;
    }
}

JsonTextWriter& JsonTextWriter::value(double number) {
    // The library's own form of a fraction (shortest text that reads back the same).
    putWord(Json(number).dump());
    return *this;
}

JsonTextWriter& JsonTextWriter::null() {
    putWord("null");
    return *this;
}

void JsonTextWriter::drainTo(std::function<void(std::string_view)> sink, std::size_t bytes) {
    sink_ = std::move(sink);
    drainBytes_ = sink_ ? bytes : kNoDrain;
}

void JsonTextWriter::reserve(std::size_t bytes) {
    if (bytes > out_.size()) out_.resize(bytes);
}

JsonTextWriter::Mark JsonTextWriter::mark() const {
    return {size(), depth_, !needsComma_, afterKey_};
}

void JsonTextWriter::rollBack(const Mark& at) {
    if (at.bytes < drained_) throw std::logic_error("the text marked was handed over already");
    used_ = at.bytes - drained_;
    depth_ = at.depth;
    needsComma_ = !at.containerEmpty;
    afterKey_ = at.afterKey;
}

std::string_view JsonTextWriter::textSince(const Mark& at) const {
    if (at.bytes < drained_) throw std::logic_error("the text marked was handed over already");
    return std::string_view(out_.data(), used_).substr(at.bytes - drained_);
}

std::string JsonTextWriter::take() {
    out_.resize(used_);
    used_ = 0;
    drained_ = 0;
    depth_ = 0;
    needsComma_ = false;
    afterKey_ = false;
    return std::exchange(out_, {});
}

} // namespace halvoro
