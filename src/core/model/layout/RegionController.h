#pragma once

#include "core/support/ChangeNotifier.h"

namespace halvoro {

// What region views redraw on: a region's colour or contents changed. The application object
// owns the one instance for its whole run.
class RegionController final : public ChangeNotifier {
public:
    using ChangeNotifier::ChangeNotifier;
};

} // namespace halvoro
