/*
 * Holds a row's place on a device and names it from its number: row 3 becomes "ردیف 3".
 */
#include "core/items/pixel/PixelRow.h"

#include <string>

namespace halvoro {

PixelRow::PixelRow(std::int64_t id, std::int64_t row, std::int64_t deviceId,
                   std::int64_t pixelStart, std::int64_t pixelCount)
    : SelectableByName("ردیف " + std::to_string(row)), id(id), row(row), deviceId(deviceId),
      pixelStart(pixelStart), pixelCount(pixelCount) {}

} // namespace halvoro
