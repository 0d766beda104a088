#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"
#include "core/support/BoundedList.h"
#include "core/support/GeoPoint.h"

#include <QDateTime>

#include <optional>

namespace halvoro {

// A GPS tracker attached to a board: its last position and the latest reports of this run.
// Nothing of it is kept: after a restart or a synchronisation it starts with no position and no
// history.
class Tracker : public Item, public ShowInRegion {
public:
    explicit Tracker(ItemRecord item);
    ~Tracker() override;

    // Last valid position in degrees; (0, 0) counts as none.
    double lat = 0;
    double lng = 0;
    // The report's values as text; "1" means the tracker sleeps.
    std::string sleep = "0";
    std::string speed = "-";
    // The last report as indented JSON text; empty until the first report.
    std::string data;
    // How many reports the history keeps: at one a minute, the last sixteen hours or so.
    static constexpr std::size_t kMaxReports = 1000;
    // The latest reports received, oldest first, with their local receive times; always of one
    // length, at most kMaxReports.
    BoundedList<Json> dataHistory{kMaxReports};
    BoundedList<QDateTime> dataHistoryTimes{kMaxReports};

    // The position, or none while it is (0, 0).
    std::optional<GeoPoint> position() const;
    // A report under "data": kept in the history (the earliest kept going beyond kMaxReports),
    // then its position (when whole and in range), sleep, speed and text taken. Without "data"
    // nothing changes; a "data" that is not an object throws before anything changes.
    // It reads only the packets addressed to it: another tracker's "data" in a whole message of
    // the board is not its own.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    void clearDataHistory();
    // An empty object: the board database carries no options for it.
    void writeOptions(JsonWriter& out) override;
};

} // namespace halvoro
