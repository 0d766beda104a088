#pragma once

#include "core/support/Json.h"
#include "core/support/JsonValue.h"

#include <cstdint>
#include <memory>
#include <string>

namespace halvoro {

struct SessionContext;
struct SharedItemDevice;

// What the server keeps of an item, as plain values: the item factory reads a building's
// records first and builds each item once, as its kind, from its record.
struct ItemRecord {
    // Never throws: a record that fails as a whole gives an all-default record.
    static ItemRecord fromJson(const Json& json);

    // Merges the dynamic options over the options; nothing when there are none.
    void mergeDynamicOptionsIntoOptions();

    bool shared = false;
    std::shared_ptr<SharedItemDevice> sharedDevice;
    std::string storedName;
    // What the `title` getter answers for most kinds: the record's "name" as read.
    std::string storedTitle;
    bool hasSchedule = true;
    std::int64_t id = 0;
    std::int64_t itemTypeId = 0;
    std::int64_t buildingId = 0;
    std::int64_t regionId = 0;
    std::int64_t on = 0;
    std::int64_t v = 0;
    std::int64_t deviceId = 0;
    bool logEnabled = false;
    std::string debugName;
    // The item's board configuration (always an object when present). It holds the dynamic
    // options too, merged over the server's options whenever there are any.
    JsonValue options;
    // Per-item values of the server's dynamic properties (always an object).
    JsonValue dynamicOptions = noDynamicOptions();
    bool byKey = false;
    // The session the item was read for (its building's, set by `Building::attach`); null
    // outside one: the item then finds nothing and sends nothing.
    const SessionContext* context = nullptr;

    // The empty object every record without dynamic values shares.
    static const JsonValue& noDynamicOptions();
};

} // namespace halvoro
