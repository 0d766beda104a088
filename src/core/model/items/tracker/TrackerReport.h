#pragma once

#include "core/model/items/tracker/Tracker.h"

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Reading a tracker's reports: their coordinates, their values as text and the route they draw.
namespace halvoro::trackerReport {

// The first of `keys` present with a non-null value, as a number: a number as it is, anything
// else as its text read as a decimal number; none when that does not read.
std::optional<double> coordinate(const Json& report, std::initializer_list<std::string_view> keys);
// Latitude within -90..90 and longitude within -180..180, bounds included.
bool inRange(const GeoPoint& point);
// A text value as it is, any other as its JSON text.
std::string valueText(const Json& value);
// The report as JSON indented by two spaces; its plain text when that cannot be written.
std::string indentedText(const Json& report);

// The positions of the reports, oldest first: latitude from "lat" or "latitude", longitude from
// "long", "lng" or "longitude"; only whole, in-range points other than (0, 0).
std::vector<GeoPoint> extractRoutePoints(std::span<const Json> reports);
// At most `limit` points spread evenly over `points`, the first and the last always among them.
std::vector<GeoPoint> limitPoints(const std::vector<GeoPoint>& points, std::size_t limit = 50);

} // namespace halvoro::trackerReport
