// Geodesic distances on the WGS-84 ellipsoid against published answers, and the province nearest
// to a point.
#include "core/support/Provinces.h"

#include <gtest/gtest.h>

#include <cmath>

namespace halvoro {
namespace {

double provinceTestDegrees(double degrees, double minutes, double seconds) {
    const double whole = std::abs(degrees) + minutes / 60 + seconds / 3600;
    return degrees < 0 ? -whole : whole;
}

} // namespace

TEST(Provinces, GeodesicDistancesMatchPublishedAnswers) {
    const struct {
        const char* name;
        GeoPoint from;
        GeoPoint to;
        double metres;
        double tolerance;
    } cases[] = {
        // Vincenty's own worked example (survey of Victoria): Flinders Peak to Buninyong.
        {"Flinders Peak to Buninyong",
         {provinceTestDegrees(-37, 57, 3.72030), provinceTestDegrees(144, 25, 29.52440)},
         {provinceTestDegrees(-37, 39, 10.15610), provinceTestDegrees(143, 55, 35.38390)},
         54972.271,
         0.001},
        // One degree along the equator is an arc of the equatorial radius 6378137 m.
        {"a degree of the equator", {0, 0}, {0, 1}, 111319.490793, 0.001},
        // The WGS-84 meridian quadrant.
        {"equator to pole", {0, 0}, {90, 0}, 10001965.729, 0.001},
        {"the same point", {35.6892, 51.389}, {35.6892, 51.389}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(geodesicDistance(c.from, c.to), c.metres, c.tolerance);
        EXPECT_NEAR(geodesicDistance(c.to, c.from), c.metres, c.tolerance);
    }
    // Nearly antipodal points do not settle; the nearest province then counts them as 0 m.
    EXPECT_TRUE(std::isnan(geodesicDistance({0, 0}, {0.5, 179.7})));
}

TEST(Provinces, EachCentreIsNearestToItself) {
    for (int i = 0; i < kProvinceCount; ++i) {
        const auto province = Provinces(i);
        SCOPED_TRACE(provinceCentre(province).name);
        EXPECT_EQ(nearestProvince(provinceCentre(province).centre), province);
    }
    EXPECT_STREQ(provinceCentre(Provinces::tehran).name, "تهران");
    EXPECT_EQ(provinceCentre(Provinces::tehran).centre, (GeoPoint{35.6892, 51.389}));
    EXPECT_EQ(provinceCentre(Provinces::tehran).zoom, 9.5);
    EXPECT_EQ(provinceCentre(Provinces::fars).centre, (GeoPoint{29.1044, 53.0456}));
}

// The two Khorasans share a meridian: the point between them where both centres round to the
// same whole metres goes to Razavi, listed first; a few metres either way decide it.
TEST(Provinces, ATieGoesToTheProvinceListedFirst) {
    const GeoPoint razavi = provinceCentre(Provinces::khorasanRazavi).centre;
    const GeoPoint jonubi = provinceCentre(Provinces::khorasanJonubi).centre;
    double south = jonubi.latitude, north = razavi.latitude;
    for (int i = 0; i < 100; ++i) {
        const double middle = (south + north) / 2;
        const GeoPoint point{middle, razavi.longitude};
        (geodesicDistance(point, razavi) > geodesicDistance(point, jonubi) ? south : north) =
            middle;
    }
    const GeoPoint tie{south, razavi.longitude};
    ASSERT_EQ(std::round(geodesicDistance(tie, razavi)), std::round(geodesicDistance(tie, jonubi)));
    EXPECT_EQ(nearestProvince(tie), Provinces::khorasanRazavi);
    EXPECT_EQ(nearestProvince({south - 0.0001, razavi.longitude}), Provinces::khorasanJonubi);
    EXPECT_EQ(nearestProvince({south + 0.0001, razavi.longitude}), Provinces::khorasanRazavi);
}

} // namespace halvoro
