/*
 * Builds a row from its options record, titling it by its position: position 3 is shown as "ردیف
 * 3".
 */
#include "core/model/items/pixel/PixelRow.h"

#include <string>

namespace halvoro {

PixelRow::PixelRow(std::int64_t rowId, std::int64_t position, std::int64_t boardId,
                   std::int64_t start, std::int64_t count)
    : SelectableByName("ردیف " + std::to_string(position)), id(rowId), row(position),
      deviceId(boardId), pixelStart(start), pixelCount(count) {}

} // namespace halvoro
