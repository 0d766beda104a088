/*
 * Takes a tracker's reports from board messages, keeps them in a history and derives the current
 * position and texts from the newest. The parsing itself is left to the `trackerReport` functions.
 */
#include "core/model/items/tracker/Tracker.h"

#include "core/model/item/ItemKind.h"
#include "core/model/items/tracker/TrackerReport.h"
#include "core/support/JsonRead.h"

namespace halvoro {

HALVORO_ITEM_KIND(tracker, Tracker);

Tracker::Tracker(ItemRecord item) : Item(std::move(item)) {}

Tracker::~Tracker() = default;

// Both must be zero to mean none: latitude 0 with longitude 10 is a real point.
std::optional<GeoPoint> Tracker::position() const {
    if (lat == 0 && lng == 0) return std::nullopt;
    return GeoPoint{lat, lng};
}

void Tracker::onUpdateItem(const Json& json, const Command*) {
    onUpdateLog(json);
    const Json* report = json::find(json, "data");
    if (!report || report->is_null()) return;
    json::requireObject(*report, "the tracker's \"data\"");
    // The report and its time are pushed together, so equal indexes belong together. This comes
    // before the coordinates are checked: a report without a usable position still enters the
    // history.
    dataHistory.push_back(*report);
    dataHistoryTimes.push_back(QDateTime::currentDateTime());
    const auto latitude = trackerReport::coordinate(*report, {"lat"});
    const auto longitude = trackerReport::coordinate(*report, {"long", "lng", "lon"});
    // The pair is replaced whole or not at all, so an old latitude never meets a new longitude.
    if (latitude && longitude && trackerReport::inRange({*latitude, *longitude})) {
        lat = *latitude;
        lng = *longitude;
    }
    if (const Json* value = json::find(*report, "sleep")) sleep = trackerReport::valueText(*value);
    if (const Json* value = json::find(*report, "speed")) speed = trackerReport::valueText(*value);
    data = trackerReport::indentedText(*report);
    updateViews();
}

void Tracker::clearDataHistory() {
    dataHistory.clear();
    dataHistoryTimes.clear();
}

void Tracker::writeOptions(JsonWriter& out) {
    out.beginObject().endObject();
}

} // namespace halvoro
