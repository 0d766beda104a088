#pragma once

#include "core/model/items/remote/UniversalRemote.h"

namespace halvoro {

// The radio kind of universal remote; it differs only in how long raw codes travel.
class UniversalRFRemote : public UniversalRemote {
public:
    explicit UniversalRFRemote(const Item& item);
};

} // namespace halvoro
