#include "core/support/JsonCodec.h"

template class nlohmann::basic_json<nlohmann::ordered_map>;

namespace halvoro {

Json parseJson(std::string_view text) {
    return Json::parse(text.begin(), text.end());
}

Json parseJsonOrDiscarded(std::string_view text) {
    return Json::parse(text.begin(), text.end(), nullptr, false);
}

} // namespace halvoro
