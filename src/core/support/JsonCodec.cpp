#include "core/support/JsonCodec.h"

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

} // namespace

Json parseJson(std::string_view text, JsonLimits limits) {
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
