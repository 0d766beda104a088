#pragma once

#include "core/support/GeoPoint.h"

#include <array>

namespace halvoro {

// The provinces the building location settings offer, in the order they are listed.
enum class Provinces {
    azarbayjanSharghi,
    azarbayjanGharbi,
    ardebil,
    esfahan,
    alborz,
    ilam,
    booshehr,
    tehran,
    chaharmahalVaBakhtiari,
    khorasanRazavi,
    khorasanJonubi,
    khorasanShomali,
    khuzestan,
    zanjan,
    semnan,
    sistanVaBaloochestan,
    lorestan,
    markazi,
    mazandaran,
    golestan,
    gilan,
    qom,
    qazvin,
    hormozgan,
    yazd,
    kohgiluyehVaBoyerahmad,
    hamedan,
    kordestan,
    kermanshah,
    kerman,
    fars,
};

inline constexpr int kProvinceCount = int(Provinces::fars) + 1;

// A province as the location settings show it: its Persian name, its centre and the map zoom
// that frames it.
struct ProvinceCentre {
    const char* name;
    GeoPoint centre;
    double zoom;
};

const ProvinceCentre& provinceCentre(Provinces province);

// The geodesic distance in metres between two points on the WGS-84 ellipsoid (Vincenty's inverse
// formula, unrounded); NaN where the iteration does not settle (nearly antipodal points).
double geodesicDistance(const GeoPoint& from, const GeoPoint& to);

// The province whose centre is nearest to `point`, distances rounded to whole metres; a tie goes
// to the province listed first.
Provinces nearestProvince(const GeoPoint& point);

} // namespace halvoro
