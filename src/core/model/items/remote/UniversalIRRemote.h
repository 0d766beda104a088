#pragma once

#include "core/model/items/remote/UniversalRemote.h"

namespace halvoro {

// The infrared kind of universal remote.
class UniversalIRRemote : public UniversalRemote {
public:
    explicit UniversalIRRemote(ItemRecord item);
};

} // namespace halvoro
