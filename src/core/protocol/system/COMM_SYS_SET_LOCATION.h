#pragma once

#include "core/protocol/system/COM_SYS.h"

namespace halvoro {

// Sets the main board's geographic location.
class COMM_SYS_SET_LOCATION : public COM_SYS {
public:
    // Degrees.
    COMM_SYS_SET_LOCATION(double latitudeDegrees, double longitudeDegrees);

    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_SET_LOCATION; }
    Json toJson() const override;

    double latitude = 0;
    double longitude = 0;
};

} // namespace halvoro
