/*
 * Finds the minute of a local day at which the sun reaches the altitude that belongs to an event.
 * `eventMinutes` turns a first guess into a Julian day, takes the declination and equation of time
 * from `solarPosition`, and computes a better minute that feeds the next pass. Angles pass between
 * the functions in degrees. Nothing is kept between calls.
 */
#include "SunTimes.h"

#include <cmath>
#include <numbers>

namespace halvoro::boardsim {
namespace {

constexpr double kDegree = std::numbers::pi / 180;
// The Julian day of 1 January 2000 at 12:00, the epoch from which the series below count time.
constexpr double kJ2000 = 2451545.0;

double sinDeg(double degrees) {
    return std::sin(degrees * kDegree);
}
double cosDeg(double degrees) {
    return std::cos(degrees * kDegree);
}

// The sun's altitude at the event, degrees (negative: below the horizon).
double altitudeOf(SunEvent event) {
    switch (event) {
    case SunEvent::DawnPrayer:
        return -17.7;
    case SunEvent::EveningPrayer:
        return -4.5;
    default:
        return -0.833;
    }
}

// The Julian day of `minutes` after local midnight of `date`.
double julianDayAt(const QDate& date, double minutes, const Place& place) {
    // A Julian day starts at noon, hence the half day taken off to reach midnight. For 1 January
    // 2000, minute 720 and offset 0 this gives 2451545 - 0.5 + 0.5 = 2451545.0.
    return double(date.toJulianDay()) - 0.5 + (minutes - place.utcOffsetMinutes) / 1440.0;
}

// Local noon (the sun's transit), minutes after midnight, with the sun as at `julianDay`.
double noonWith(const SolarPosition& sun, const Place& place) {
    // The sun crosses one degree of longitude in 4 minutes. At longitude 51.3890 and offset 210,
    // noon is 720 - 205.556 + 210 = 724.444, about 12:04, less the equation of time.
    return 720 - 4 * place.longitude - sun.equationOfTime + place.utcOffsetMinutes;
}

} // namespace

SolarPosition solarPosition(double julianDay) {
    // Julian centuries of 36525 days since the epoch, negative before it.
    const double t = (julianDay - kJ2000) / 36525;
    const double meanLongitude = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360);
    const double meanAnomaly = 357.52911 + t * (35999.05029 - 0.0001537 * t);
    const double eccentricity = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
    const double centre = sinDeg(meanAnomaly) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                          sinDeg(2 * meanAnomaly) * (0.019993 - 0.000101 * t) +
                          sinDeg(3 * meanAnomaly) * 0.000289;
    const double omega = 125.04 - 1934.136 * t;
    const double apparentLongitude = meanLongitude + centre - 0.00569 - 0.00478 * sinDeg(omega);
    const double meanObliquity =
        23 + (26 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60) / 60;
    const double obliquity = meanObliquity + 0.00256 * cosDeg(omega);
    const double declination = std::asin(sinDeg(obliquity) * sinDeg(apparentLongitude)) / kDegree;
    const double y = std::pow(std::tan(obliquity * kDegree / 2), 2);
    const double l0 = meanLongitude * kDegree;
    const double m = meanAnomaly * kDegree;
    const double e = eccentricity;
    const double equation = y * std::sin(2 * l0) - 2 * e * std::sin(m) +
                            4 * e * y * std::sin(m) * std::cos(2 * l0) -
                            0.5 * y * y * std::sin(4 * l0) - 1.25 * e * e * std::sin(2 * m);
    // The equation is in radians: it becomes degrees, then minutes at 4 per degree.
    return {.declination = declination, .equationOfTime = 4 * equation / kDegree};
}

std::optional<double> eventMinutes(SunEvent event, const QDate& date, const Place& place) {
    // The sun moves during the day: its position is taken again at the moment found, twice.
    double minutes = 720;
    // The first pass uses the sun as at minute 720, the other two as at the minute just found.
    for (int pass = 0; pass < 3; ++pass) {
        const SolarPosition sun = solarPosition(julianDayAt(date, minutes, place));
        const double noon = noonWith(sun, place);
        if (event == SunEvent::NoonPrayer) {
            minutes = noon;
            continue;
        }
        const double cosHourAngle =
            (sinDeg(altitudeOf(event)) - sinDeg(place.latitude) * sinDeg(sun.declination)) /
            (cosDeg(place.latitude) * cosDeg(sun.declination));
        // The sun stays above or below that altitude all day, and `acos` would have no real
        // result.
        if (cosHourAngle < -1 || cosHourAngle > 1) return std::nullopt;
        const double hourAngle = std::acos(cosHourAngle) / kDegree;
        const bool morning = event == SunEvent::DawnPrayer || event == SunEvent::Sunrise;
        // With latitude and declination 0, an altitude of -0.833 gives an hour angle of 90.833, so
        // sunrise and sunset lie 363.3 minutes before and after noon. The result is not wrapped
        // into 0 to 1440.
        minutes = noon + (morning ? -4 : 4) * hourAngle;
    }
    return minutes;
}

} // namespace halvoro::boardsim
