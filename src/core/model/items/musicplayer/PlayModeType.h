#pragma once

namespace halvoro {

// A player's play mode; the index is the "playMode" number of its messages.
enum class PlayModeType { repeat_all, repeat_one, list, shuffle };

} // namespace halvoro
