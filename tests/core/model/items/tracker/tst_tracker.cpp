/*
 * Feeds board reports to a tracker item and checks the position, status texts and bounded history
 * it keeps, then checks the helpers that turn reports into a drawable route. The two halves read
 * coordinates by different rules: onUpdateItem and the route accept different key names. The route
 * helpers work on plain values and need no world; extractRoutePoints picks the points and
 * limitPoints thins them.
 */
#include "core/model/items/tracker/Tracker.h"
#include "core/model/items/tracker/TrackerReport.h"
#include "core/support/JsonCodec.h"
#include "testkit/RecordWorld.h"
#include "testkit/Redraws.h"

#include <gtest/gtest.h>

using namespace halvoro;
using test::RecordWorld;

namespace {

// Latitude and longitude are taken together or not at all, within 90 and 180 degrees either way,
// limits included. Sleep and speed are taken on their own: latitude 95 is refused, yet the same
// report still sets speed to "40". Text is read as a number, even with spaces or a plus sign
// around it.
TEST(Tracker, ABoardReportMovesThePositionOnlyWhenWholeAndInRange) {
    RecordWorld world;
    const auto tracker = world.item<Tracker>(ItemTypes::tracker);
    EXPECT_EQ(tracker->position(), std::nullopt) << "no position until the first report";
    // One tracker goes through all the cases, so each row gives the state after its report, with
    // whatever was carried over from earlier rows. Reordering the rows changes what they expect.
    const struct {
        const char* report;
        GeoPoint position;
        const char* sleep;
        const char* speed;
    } cases[] = {
        {R"({"data": {"lat": "35.7", "lon": 51.4, "sleep": 1, "speed": 12}})",
         {35.7, 51.4},
         "1",
         "12"},
        {R"({"data": {"lat": 95, "lng": 10, "sleep": "0", "speed": "40"}})",
         {35.7, 51.4},
         "0",
         "40"},
        {R"({"data": {"speed": 0}})", {35.7, 51.4}, "0", "0"},
        {R"({"data": {"lat": 36.1}})", {35.7, 51.4}, "0", "0"},
        // "long" comes before "lng"; a null key gives way to the next.
        {R"({"data": {"lat": -90, "long": null, "lng": 180}})", {-90, 180}, "0", "0"},
        {R"({"data": {"lat": "north", "lng": 10}})", {-90, 180}, "0", "0"},
        {R"({"data": {"lat": 1, "lng": 180.5}})", {-90, 180}, "0", "0"},
        // Only the route reads "latitude" and "longitude".
        {R"({"data": {"latitude": 30, "longitude": 50}})", {-90, 180}, "0", "0"},
        {R"({"data": {"lat": " 12.5 ", "lng": "+7"}})", {12.5, 7}, "0", "0"},
    };
    std::size_t reports = 0;
    for (const auto& c : cases) {
        tracker->onUpdateItem(parseJson(c.report));
        ++reports;
        EXPECT_EQ((GeoPoint{tracker->lat, tracker->lng}), c.position) << c.report;
        EXPECT_EQ(tracker->sleep, c.sleep) << c.report;
        EXPECT_EQ(tracker->speed, c.speed) << c.report;
        EXPECT_EQ(tracker->dataHistory.size(), reports) << "every report is kept: " << c.report;
        EXPECT_EQ(tracker->dataHistoryTimes.size(), reports);
    }
}

// A message without data, or with null data, is passed over in silence, but data of another type
// throws before anything is stored, so speed keeps its initial "-".
TEST(Tracker, OnlyAnObjectUnderDataIsAReport) {
    RecordWorld world;
    const auto tracker = world.item<Tracker>(ItemTypes::tracker);
    test::Redraws redraws(*tracker);
    tracker->onUpdateItem(parseJson(R"({"speed": 3})"));
    tracker->onUpdateItem(parseJson(R"({"data": null})"));
    EXPECT_EQ(redraws, 0) << "no report, no redraw";
    EXPECT_THROW(tracker->onUpdateItem(parseJson(R"({"data": [1, 2]})")), std::exception);
    EXPECT_TRUE(tracker->dataHistory.empty()) << "a malformed report changes nothing";
    EXPECT_EQ(tracker->speed, "-");

    // Latitude alone gives no position, yet the report still counts: it redraws and its text is
    // kept.
    tracker->onUpdateItem(parseJson(R"({"data": {"srl": 7, "lat": 35.5}})"));
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(tracker->data, "{\n  \"srl\": 7,\n  \"lat\": 35.5\n}") << "in the report's order";
    tracker->clearDataHistory();
    EXPECT_TRUE(tracker->dataHistory.empty());
    EXPECT_TRUE(tracker->dataHistoryTimes.empty());
    EXPECT_FALSE(tracker->data.empty()) << "clearing the history keeps the last report's text";
}

TEST(Tracker, TheHistoryKeepsTheLatestThousandReports) {
    RecordWorld world;
    const auto tracker = world.item<Tracker>(ItemTypes::tracker);
    // Of serials 1 to 3000 the last thousand remain, so the front is 3000 - 1000 + 1 = 2001. The
    // times are trimmed along with the reports, which keeps the two lists the same length.
    for (int serial = 1; serial <= 3000; ++serial)
        tracker->onUpdateItem(Json{{"data", {{"srl", serial}, {"lat", 35}, {"lng", 51}}}});
    ASSERT_EQ(tracker->dataHistory.size(), 1000u);
    EXPECT_EQ(tracker->dataHistoryTimes.size(), 1000u);
    EXPECT_EQ(tracker->dataHistory.front()["srl"], 2001) << "the earliest went";
    EXPECT_EQ(tracker->dataHistory.back()["srl"], 3000);
}

// Reports have the shape the history keeps, without the data wrapper. The order is kept and a
// skipped report leaves no gap, so seven reports give three points. In the sixth, "long" wins over
// "lng".
TEST(TrackerRoute, PointsComeFromTheRouteKeysAndSkipWhatIsNotAPlace) {
    const std::vector<Json> reports = {
        parseJson(R"({"lat": 35.1, "lng": 51.1})"),
        parseJson(R"({"latitude": "35.2", "longitude": 51.2})"),
        parseJson(R"({"lat": 35.3, "lon": 51.3})"), // "lon" is not a route key
        parseJson(R"({"lat": 0, "long": 0})"),      // (0, 0) is no place
        parseJson(R"({"lat": 91, "long": 51})"),    // out of range
        parseJson(R"({"lat": 35.4, "long": 51.4, "lng": 9})"),
        parseJson(R"({"speed": 3})"),
    };
    EXPECT_EQ(trackerReport::extractRoutePoints(reports),
              (std::vector<GeoPoint>{{35.1, 51.1}, {35.2, 51.2}, {35.4, 51.4}}));
}

TEST(TrackerRoute, ALongRouteIsThinnedToFiftyEvenlySpreadPoints) {
    // Each point's latitude is its own index, so a thinned route shows which points were picked.
    // The values pass 90, as limitPoints checks no range.
    const auto route = [](int count) {
        std::vector<GeoPoint> points;
        for (int i = 0; i < count; ++i)
            points.push_back({double(i), 0});
        return points;
    };
    EXPECT_EQ(trackerReport::limitPoints(route(50)).size(), 50u);
    EXPECT_EQ(trackerReport::limitPoints(route(3)), route(3));
    // Fifty points have 49 gaps between them, so pick k lies at k × 119 ÷ 49: k = 1 gives 2.43,
    // hence 2, and k = 2 gives 4.86, hence 5. The first and last points always stay.
    const auto thinned = trackerReport::limitPoints(route(120));
    ASSERT_EQ(thinned.size(), 50u);
    // k × 119 ÷ 49 rounded, halves away from zero.
    const int expected[] = {0, 2, 5, 7, 10, 12, 15, 17, 19, 22};
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(thinned[std::size_t(k)].latitude, expected[k]) << k;
    EXPECT_EQ(thinned.back().latitude, 119);
    // 51 points: 24 × 50 ÷ 49 = 24.49 is the 25th point.
    EXPECT_EQ(trackerReport::limitPoints(route(51))[24].latitude, 24);
    // Here the step is exactly 98 ÷ 49 = 2, and pick 49 is the last point, 98.
    EXPECT_EQ(trackerReport::limitPoints(route(99))[49].latitude, 98);
}

} // namespace
