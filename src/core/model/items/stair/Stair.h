#pragma once

#include "core/model/item/ShowInRegion.h"
#include "core/model/items/pixel/StripLight.h"
#include "core/model/items/stair/StairEffect.h"
#include "core/model/items/stair/StairType.h"

namespace halvoro {

// A stair light: a strip of outputs along a staircase with a presence sensor at each end.
class Stair : public StripLight, public ShowInRegion {
public:
    // Reads the type from the options; throws for a type that names no kind.
    explicit Stair(ItemRecord item);

    StairType type = StairType::dim;

    // {"start", "end", "type", "on", "count", "color_sequence" ("rgb" when missing),
    // "devices" ([] when missing)}; throws without options or for a "devices" that is not a
    // list.
    void writeOptions(JsonWriter& out) override;

    // The light's settings with the given ones over them; a stair light plays no stored
    // programs.
    void sendConfigOutputCommand(const StripConfigChange& change = {}) const {
        sendConfigOutput(change, PixelPrograms());
    }
};

} // namespace halvoro
