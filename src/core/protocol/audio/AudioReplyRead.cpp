/*
 * Reads values that need more than a plain JSON lookup, in one place for the audio messages that
 * share them. One bad value throws, so a caller never gets a half-read list.
 */
#include "core/protocol/audio/AudioReplyRead.h"

#include "core/support/JsonRead.h"

#include <QString>

namespace halvoro::audio {

std::vector<std::int64_t> integerList(const Json& object, std::string_view key) {
    std::vector<std::int64_t> out;
    const Json* list = json::find(object, key);
    if (!list || list->is_null()) return out;
    if (!list->is_array()) json::wrongType(key, "a list of integers");
    out.reserve(list->size());
    for (const Json& element : *list) {
        // A null element is an error here, though a null in place of the whole list is not.
        if (!element.is_number_integer()) json::wrongType(key, "a list of integers");
        out.push_back(element.get<std::int64_t>());
    }
    return out;
}

std::string songName(const Json& object, std::string_view key) {
    // Only "%20" is decoded; other percent sequences stay as received.
    return QString::fromStdString(json::text(object, key))
        .replace(QLatin1String("%20"), QLatin1String(" "))
        .toStdString();
}

} // namespace halvoro::audio
