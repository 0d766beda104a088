/*
 * Reads coordinates and texts out of loosely typed tracker reports and builds a drawable route
 * from them. `coordinate` accepts numbers and numeric text alike, `inRange` then rejects
 * impossible points, and `limitPoints` thins a long route.
 */
#include "core/model/items/tracker/TrackerReport.h"

#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <charconv>
#include <cmath>

namespace halvoro::trackerReport {
namespace {

// std::from_chars accepts neither leading spaces nor a plus sign, so both are removed first: "
// +35.70 " reads as 35.7.
std::optional<double> decimal(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "35.7N" stops before the N and gives none.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> coordinate(const Json& report, std::initializer_list<std::string_view> keys) {
    for (const std::string_view key : keys) {
        const Json* value = json::find(report, key);
        // A null counts as absent and lets the next key try.
        if (!value || value->is_null()) continue;
        if (value->is_number()) return value->get<double>();
        // The first non-null key decides, even when unreadable: {"long": "x", "lng": 51} gives
        // none, not 51.
        return decimal(valueText(*value));
    }
    return std::nullopt;
}

bool inRange(const GeoPoint& point) {
    // A NaN fails every comparison, so it is never in range.
    return point.latitude >= -90 && point.latitude <= 90 && point.longitude >= -180 &&
           point.longitude <= 180;
}

std::string valueText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string indentedText(const Json& report) {
    try {
        return report.dump(2);
    } catch (const std::exception&) {
        // Text that is not UTF-8 cannot be written strictly; show it with the bad bytes replaced.
        return report.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

std::vector<GeoPoint> extractRoutePoints(std::span<const Json> reports) {
    std::vector<GeoPoint> points;
    for (const Json& report : reports) {
        const auto lat = coordinate(report, {"lat", "latitude"});
        const auto lng = coordinate(report, {"long", "lng", "longitude"});
        // Half a position is dropped with its report, so the points may be fewer than the reports
        // and their indexes do not correspond.
        if (!lat || !lng) continue;
        const GeoPoint point{*lat, *lng};
        if (inRange(point) && !(point.latitude == 0 && point.longitude == 0))
            points.push_back(point);
    }
    return points;
}

std::vector<GeoPoint> limitPoints(const std::vector<GeoPoint>& points, std::size_t limit) {
    // The step below divides by limit - 1, so a limit of 1 must not reach it.
    if (points.size() <= limit || limit < 2) return points;
    std::vector<GeoPoint> kept;
    kept.reserve(limit);
    // Counts intervals, not points, so the last k lands on the last index. Six points with limit 3
    // give 0, 2.5 and 5, rounded to indexes 0, 3 and 5. With more points than `limit` the step
    // exceeds 1, so no index repeats.
    const double last = double(points.size() - 1);
    for (std::size_t k = 0; k < limit; ++k) {
        // std::round rounds halves away from zero.
        const auto index = std::size_t(std::round(double(k) * last / double(limit - 1)));
        kept.push_back(points[index]);
    }
    return kept;
}

} // namespace halvoro::trackerReport
