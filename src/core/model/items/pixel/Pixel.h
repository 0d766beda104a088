#pragma once

#include "core/model/items/pixel/PixelEffect.h"
#include "core/model/items/pixel/PixelRow.h"
#include "core/model/items/pixel/PixelType.h"
#include "core/model/items/pixel/StripLight.h"

namespace halvoro {

// An addressable light strip, possibly laid out as several rows on several boards.
class Pixel : public StripLight {
public:
    // Reads the type and the rows from the options; throws for a type that names no kind or a
    // malformed row record.
    explicit Pixel(const Item& item);

    PixelType type = PixelType::dim;
    // True: the strip runs programs; false: default control.
    bool programMode = false;
    std::vector<PixelRow> devices;
    // The strip's program folder on the board.
    std::string programsPath;

    // {"start", "end", "type", "color_sequence", "devices"} from the options; throws without
    // options or without a "devices" list.
    JsonValue generateOptions() override;
};

} // namespace halvoro
