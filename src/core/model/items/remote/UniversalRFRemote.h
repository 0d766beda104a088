#pragma once

#include "core/model/items/remote/UniversalRemote.h"

namespace halvoro {

// The radio kind of universal remote; it differs only in how long raw codes travel.
class UniversalRFRemote : public UniversalRemote {
public:
    explicit UniversalRFRemote(ItemRecord item);

protected:
    // A radio board takes a code of any length in the telegram.
    bool sendsLongCodesInline() const override { return true; }
};

} // namespace halvoro
