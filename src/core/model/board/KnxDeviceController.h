#pragma once

#include "core/support/ChangeNotifier.h"

namespace halvoro {

// Notified whenever any board's `connectionMode` is recomputed; board-status views redraw on it.
class KnxDeviceController final : public ChangeNotifier {
public:
    using ChangeNotifier::ChangeNotifier;
};

} // namespace halvoro
