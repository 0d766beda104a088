#pragma once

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

} // namespace halvoro
