#pragma once

#include <QDate>

#include <optional>

namespace halvoro::boardsim {

// Where a board stands: latitude and longitude in degrees (north and east positive) and the
// offset of its clock from UTC in minutes.
struct Place {
    double latitude = 0;
    double longitude = 0;
    int utcOffsetMinutes = 0;
};
inline constexpr Place kTehran{.latitude = 35.6892, .longitude = 51.3890, .utcOffsetMinutes = 210};

// The sun at an instant, from the low-accuracy solar coordinates of Meeus' "Astronomical
// Algorithms" (ch. 25 and 28), as NOAA's solar calculator has them.
struct SolarPosition {
    // Apparent declination, degrees.
    double declination;
    // Apparent solar time less mean solar time, minutes.
    double equationOfTime;
};
SolarPosition solarPosition(double julianDay);

// The moments a switched light's schedule step may follow, numbered as the step's "type".
// The prayer times are those of the University of Tehran's Institute of Geophysics: dawn when
// the sun's centre is 17.7° below the horizon, noon at the sun's transit, the evening prayer at
// 4.5° below; sunrise and sunset when the sun's upper limb meets the horizon through the
// atmosphere's refraction (the centre 0.833° below).
enum class SunEvent { DawnPrayer = 1, Sunrise, NoonPrayer, Sunset, EveningPrayer };

// The minutes after the place's local midnight of `event` on `date`; none on a day the sun
// never reaches that depth there.
std::optional<double> eventMinutes(SunEvent event, const QDate& date, const Place& place);

} // namespace halvoro::boardsim
