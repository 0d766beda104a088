#pragma once

namespace halvoro {

// A position on the earth, in degrees.
struct GeoPoint {
    double latitude = 0;
    double longitude = 0;
    friend bool operator==(const GeoPoint&, const GeoPoint&) = default;
};

} // namespace halvoro
