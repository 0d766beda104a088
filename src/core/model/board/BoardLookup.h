#pragma once

#include <cstdint>

namespace halvoro {

class Building;
class KnxDevice;

// The board of `building` whose id is `boardId`; null when there is none.
KnxDevice* findBoard(const Building& building, std::int64_t boardId);

} // namespace halvoro
