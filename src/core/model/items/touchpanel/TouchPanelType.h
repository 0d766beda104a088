#pragma once

namespace halvoro {

// A wall panel that runs this application (Android) or a panel board with its own scene and
// favourite lists (Combo).
enum class TouchPanelType { Android, Combo };

} // namespace halvoro
