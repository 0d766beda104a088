#pragma once

#include "core/support/Json.h"

namespace halvoro {

// A record of a program file that writes itself as one JSON object.
class JsonSerializationInterface {
public:
    virtual ~JsonSerializationInterface() = default;
    virtual Json toJson() const = 0;
};

} // namespace halvoro
