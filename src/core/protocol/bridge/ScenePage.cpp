/*
 * Reads the part of a list page that does not depend on the record type, and passes the entries on
 * through a callback.
 */
#include "core/protocol/bridge/ScenePage.h"

#include "core/support/JsonRead.h"

namespace halvoro {

ScenePageHeader ScenePageHeader::read(const Json& json,
                                      const std::function<void(const Json*)>& onEntry) {
    ScenePageHeader header;
    header.r = json::integer(json, "r", -1);
    header.tick = json::integer(json, "tick");
    header.done = json::integer(json, "done");
    header.append = json::integer(json, "append");
    json::integer(json, "total"); // accepted, not kept, but must be an integer
    const Json* list = json::optionalList(json, "list");
    // Here a missing list is an error, unlike an empty one, which gives a page without entries.
    if (!list) json::wrongType("list", "a list");
    for (const Json& entry : *list) {
        if (!entry.is_null() && !entry.is_object()) json::wrongType("list", "a list of records");
        // Entries are handed over as they are checked, so a bad one throws after `onEntry` has
        // already seen those before it.
        onEntry(entry.is_null() ? nullptr : &entry);
    }
    return header;
}

} // namespace halvoro
