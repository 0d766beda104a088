#pragma once

#include "core/model/item/SelectableByName.h"

#include <cstdint>

namespace halvoro {

// One physical row (segment) of a pixel strip, from a record of the options' "devices".
class PixelRow : public SelectableByName {
public:
    // Titled "ردیف <row>".
    PixelRow(std::int64_t rowId, std::int64_t position, std::int64_t boardId, std::int64_t start,
             std::int64_t count);

    // Referred to by the row effects of programs.
    std::int64_t id = 0;
    // 1-based position of the record in the options' list.
    std::int64_t row = 0;
    // The board that drives the row.
    std::int64_t deviceId = 0;
    std::int64_t pixelStart = 0;
    std::int64_t pixelCount = 0;
};

} // namespace halvoro
