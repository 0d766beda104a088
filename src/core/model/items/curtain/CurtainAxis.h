#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace halvoro {

// The kind of curtain, which decides its tile's pictures.
enum class CurtainAxis { horizontal_curtain, vertical_curtain, horizontal_door, vertical_door };

// The value whose name is `name`, or none.
std::optional<CurtainAxis> curtainAxisNamed(std::string_view name);
// How many pictures the tile's animation has.
int curtainAxisFrames(CurtainAxis axis);
// The prefix of the pictures' names ("Curtain_V_" and so on).
std::string curtainAxisPicturePrefix(CurtainAxis axis);

} // namespace halvoro
