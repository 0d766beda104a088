/*
 * Holds a fixed table of province centres and finds the one nearest to a point. The search
 * measures the point against each centre with an iterative ellipsoid formula, rounds the result to
 * whole metres and keeps the smallest. The table is constant and shared by the lookup and the
 * search, and both treat a row's index as the enum value.
 */
#include "core/support/Provinces.h"

#include <cmath>
#include <numbers>

namespace halvoro {
namespace {

// Rows must stay in the order of the Provinces enum: nothing else ties a row to its province. A
// missing row would still compile and leave a zeroed last entry.
constexpr std::array<ProvinceCentre, kProvinceCount> kProvinceCentres{{
    {"آذربایجان شرقی", {38.0768, 46.2837}, 7},
    {"آذربایجان غربی", {37.455, 45.0}, 6.8},
    {"اردبیل", {38.4853, 47.8911}, 8},
    {"اصفهان", {32.6546, 51.6675}, 7.2},
    {"البرز", {35.996, 50.9289}, 9},
    {"ایلام", {33.6369, 46.4227}, 8},
    {"بوشهر", {28.9234, 50.8203}, 8},
    {"تهران", {35.6892, 51.389}, 9.5},
    {"چهارمحال و بختیاری", {31.9614, 50.8456}, 8},
    {"خراسان رضوی", {35.102, 59.1042}, 6.8},
    {"خراسان جنوبی", {32.5176, 59.1042}, 7},
    {"خراسان شمالی", {37.471, 57.1013}, 7.5},
    {"خوزستان", {31.436, 49.0413}, 7},
    {"زنجان", {36.5018, 48.3988}, 8},
    {"سمنان", {35.2256, 54.4342}, 7},
    {"سیستان و بلوچستان", {27.5299, 60.5821}, 6.5},
    {"لرستان", {33.5818, 48.3988}, 7.5},
    {"مرکزی", {34.6428, 49.813}, 8},
    {"مازندران", {36.2262, 52.5319}, 8.5},
    {"گلستان", {37.2898, 55.1376}, 8},
    {"گیلان", {37.2808, 49.5832}, 8.5},
    {"قم", {34.6399, 50.8759}, 9},
    {"قزوین", {36.0881, 49.8547}, 8.5},
    {"هرمزگان", {27.1387, 55.1376}, 7},
    {"یزد", {31.8974, 54.3569}, 7.5},
    {"کهگیلویه و بویراحمد", {30.6509, 51.6052}, 8},
    {"همدان", {34.7608, 48.3988}, 8},
    {"کردستان", {35.9554, 47.1362}, 7.5},
    {"کرمانشاه", {34.3142, 47.065}, 7.5},
    {"کرمان", {30.2838, 57.0834}, 7},
    {"فارس", {29.1044, 53.0456}, 7},
}};

// Rounded to whole metres; a distance that does not come out counts as 0.
double provinceDistance(const GeoPoint& from, const GeoPoint& to) {
    const double metres = geodesicDistance(from, to);
    return std::isfinite(metres) ? std::round(metres) : 0;
}

} // namespace

// The reference points into the constant table, so it stays valid for the whole run. A value
// outside the enum's range makes at() throw std::out_of_range.
const ProvinceCentre& provinceCentre(Provinces province) {
    return kProvinceCentres.at(std::size_t(province));
}

double geodesicDistance(const GeoPoint& from, const GeoPoint& to) {
    // The ellipsoid's equatorial radius in metres, its flattening and, from both, its polar
    // radius.
    constexpr double a = 6378137.0;
    constexpr double f = 1 / 298.257223563;
    constexpr double b = a * (1 - f);
    constexpr double radians = std::numbers::pi / 180;
    const double L = (to.longitude - from.longitude) * radians;
    // Reduced latitudes: they carry the points onto an auxiliary sphere, where spherical
    // trigonometry applies.
    const double U1 = std::atan((1 - f) * std::tan(from.latitude * radians));
    const double U2 = std::atan((1 - f) * std::tan(to.latitude * radians));
    const double sinU1 = std::sin(U1), cosU1 = std::cos(U1);
    const double sinU2 = std::sin(U2), cosU2 = std::cos(U2);
    // lambda is the longitude difference on that sphere. It starts at the real difference L and is
    // corrected on each pass until it settles.
    double lambda = L;
    double sinSigma = 0, cosSigma = 0, sigma = 0, cosSqAlpha = 0, cos2SigmaM = 0;
    for (int iteration = 0;; ++iteration) {
        // Nearly antipodal points may never settle, so the loop gives up after 200 passes.
        if (iteration == 200) return std::nan("");
        const double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
        sinSigma = std::sqrt(std::pow(cosU2 * sinLambda, 2) +
                             std::pow(cosU1 * sinU2 - sinU1 * cosU2 * cosLambda, 2));
        // Leaving here also keeps the division by sinSigma below from being 0 / 0.
        if (sinSigma == 0) return 0; // the same point
        cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
        sigma = std::atan2(sinSigma, cosSigma);
        const double sinAlpha = cosU1 * cosU2 * sinLambda / sinSigma;
        cosSqAlpha = 1 - sinAlpha * sinAlpha;
        // On the equator the middle term vanishes.
        cos2SigmaM = cosSqAlpha != 0 ? cosSigma - 2 * sinU1 * sinU2 / cosSqAlpha : 0;
        const double C = f / 16 * cosSqAlpha * (4 + f * (4 - 3 * cosSqAlpha));
        const double previous = lambda;
        lambda =
            L + (1 - C) * f * sinAlpha *
                    (sigma + C * sinSigma *
                                 (cos2SigmaM + C * cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM)));
        // In radians: 1e-12 is about 0.006 mm along the equator.
        if (std::abs(lambda - previous) <= 1e-12) break;
    }
    // Turns the settled arc sigma into metres. Along the equator cosSqAlpha is 0, so uSq is 0, A
    // is 1 and B is 0, leaving b * sigma: one degree of longitude gives about 111319.49 m.
    const double uSq = cosSqAlpha * (a * a - b * b) / (b * b);
    const double A = 1 + uSq / 16384 * (4096 + uSq * (-768 + uSq * (320 - 175 * uSq)));
    const double B = uSq / 1024 * (256 + uSq * (-128 + uSq * (74 - 47 * uSq)));
    const double deltaSigma =
        B * sinSigma *
        (cos2SigmaM + B / 4 *
                          (cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM) -
                           B / 6 * cos2SigmaM * (-3 + 4 * sinSigma * sinSigma) *
                               (-3 + 4 * cos2SigmaM * cos2SigmaM)));
    return b * A * (sigma - deltaSigma);
}

Provinces nearestProvince(const GeoPoint& point) {
    int nearest = 0;
    double shortest = provinceDistance(point, kProvinceCentres[0].centre);
    for (int i = 1; i < kProvinceCount; ++i) {
        const double distance = provinceDistance(point, kProvinceCentres[std::size_t(i)].centre);
        // Strictly less, so an equal distance keeps the earlier row: 1000.4 m and 1000.2 m both
        // round to 1000 and the first listed stays.
        if (distance < shortest) {
            nearest = i;
            shortest = distance;
        }
    }
    return Provinces(nearest);
}

} // namespace halvoro
