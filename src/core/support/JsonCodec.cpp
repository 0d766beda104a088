#include "core/support/JsonCodec.h"

#include <charconv>
#include <optional>
#include <vector>

template class nlohmann::basic_json<nlohmann::ordered_map>;

namespace halvoro {
namespace {

// The library's own tree builder, refusing a value nested deeper or an object with more keys
// than `limits` allow as soon as the parser meets it: an ordered object finds its keys by a
// linear search, so many keys cost time squared, and deep nesting costs stack in the readers and
// writers. (It builds on the library's SAX tree builder, whose hooks it wraps.)
class LimitedTreeBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;

    LimitedTreeBuilder(Json& result, JsonLimits limits) : Base(result, true), limits_(limits) {}

    bool start_object(std::size_t elements) {
        enter();
        keys_.push_back(0);
        return Base::start_object(elements);
    }
    bool key(Json::string_t& name) {
        if (++keys_.back() > limits_.maxKeys) throw JsonLimitError("an object with too many keys");
        return Base::key(name);
    }
    bool end_object() {
        --depth_;
        keys_.pop_back();
        return Base::end_object();
    }
    bool start_array(std::size_t elements) {
        enter();
        return Base::start_array(elements);
    }
    bool end_array() {
        --depth_;
        return Base::end_array();
    }

private:
    void enter() {
        if (++depth_ > limits_.maxDepth) throw JsonLimitError("values nested too deep");
    }

    JsonLimits limits_;
    int depth_ = 0;
    std::vector<std::size_t> keys_;
};

// A reader of the plainest JSON, a board's message: strings of printable ASCII without escapes,
// integers of up to 18 digits, true, false, null, objects and arrays. It gives up at anything
// else, and the library's parser then reads the text from its start, so a text is read as the
// library reads it (the same values and kinds of number, a repeated key's later value in the
// first one's place, the same limits met at the same point). The library's parser goes through
// its tree builder's hooks a character at a time, which costs a small message more than its
// cipher does.
class PlainJsonReader {
public:
    PlainJsonReader(std::string_view text, JsonLimits limits)
        : at_(text.data()), end_(text.data() + text.size()), limits_(limits) {}

    // The value of the whole text; none when it is not of the plainest kind.
    std::optional<Json> read() {
        Json result;
        if (!value(result, 0)) return std::nullopt;
        skipSpace();
        if (at_ != end_) return std::nullopt;
        return result;
    }

private:
    void skipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t'))
            ++at_;
    }
    bool take(char expected) {
        skipSpace();
        if (at_ == end_ || *at_ != expected) return false;
        ++at_;
        return true;
    }
    bool peek(char expected) {
        skipSpace();
        return at_ != end_ && *at_ == expected;
    }
    void enter(int depth) const {
        if (depth > limits_.maxDepth) throw JsonLimitError("values nested too deep");
    }

    bool value(Json& out, int depth) {
        skipSpace();
        if (at_ == end_) return false;
        switch (*at_) {
        case '{':
            return object(out, depth + 1);
        case '[':
            return array(out, depth + 1);
        case '"': {
            std::string_view text;
            if (!string(text)) return false;
            out = Json(std::string(text));
            return true;
        }
        case 't':
            return literal("true", out, Json(true));
        case 'f':
            return literal("false", out, Json(false));
        case 'n':
            return literal("null", out, Json(nullptr));
        default:
            return number(out);
        }
    }

    bool object(Json& out, int depth) {
        ++at_;
        enter(depth);
        out = Json(Json::value_t::object);
        if (peek('}')) return take('}');
        std::size_t keys = 0;
        do {
            std::string_view key;
            if (!peek('"') || !string(key)) return false;
            if (++keys > limits_.maxKeys) throw JsonLimitError("an object with too many keys");
            if (!take(':')) return false;
            Json& member = out[std::string(key)];
            member = Json();
            if (!value(member, depth)) return false;
        } while (take(','));
        return take('}');
    }

    bool array(Json& out, int depth) {
        ++at_;
        enter(depth);
        out = Json(Json::value_t::array);
        if (peek(']')) return take(']');
        do {
            out.push_back(Json());
            if (!value(out.back(), depth)) return false;
        } while (take(','));
        return take(']');
    }

    // At the opening quote.
    bool string(std::string_view& text) {
        const char* start = ++at_;
        while (at_ != end_) {
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                text = std::string_view(start, std::size_t(at_ - start));
                ++at_;
                return true;
            }
            if (c < 0x20 || c == '\\' || c >= 0x80) return false; // the library's to read
            ++at_;
        }
        return false;
    }

    bool literal(std::string_view word, Json& out, Json value) {
        if (std::size_t(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word)
            return false;
        at_ += word.size();
        out = std::move(value);
        return true;
    }

    bool number(Json& out) {
        const bool negative = *at_ == '-';
        const char* digits = negative ? at_ + 1 : at_;
        const char* after = digits;
        while (after != end_ && *after >= '0' && *after <= '9')
            ++after;
        const std::size_t count = std::size_t(after - digits);
        // No digit, a leading zero, a fraction or an exponent, or more digits than surely fit.
        if (count == 0 || count > 18 || (*digits == '0' && count > 1)) return false;
        if (after != end_ && (*after == '.' || *after == 'e' || *after == 'E')) return false;
        std::uint64_t magnitude = 0;
        std::from_chars(digits, after, magnitude);
        if (negative)
            out = Json(-static_cast<std::int64_t>(magnitude));
        else
            out = Json(magnitude);
        at_ = after;
        return true;
    }

    const char* at_;
    const char* end_;
    JsonLimits limits_;
};

// The longest text the plain reader tries first: a board's message and a stored value, not a
// whole account, whose names would send it back to the start.
constexpr std::size_t kLongestPlainText = 16 * 1024;

} // namespace

Json parseJson(std::string_view text, JsonLimits limits) {
    if (text.size() <= kLongestPlainText)
        if (std::optional<Json> plain = PlainJsonReader(text, limits).read()) return *plain;
    Json result;
    LimitedTreeBuilder builder(result, limits);
    Json::sax_parse(text.begin(), text.end(), &builder);
    return result;
}

Json parseJsonOrDiscarded(std::string_view text, JsonLimits limits) {
    try {
        return parseJson(text, limits);
    } catch (const std::exception&) {
        return Json(Json::value_t::discarded);
    }
}

} // namespace halvoro
