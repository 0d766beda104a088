#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"

#include <QDateTime>

namespace halvoro {

// A GPS tracker attached to a board: its last position and every report of this run.
class Tracker : public Item, public ShowInRegion {
public:
    explicit Tracker(const Item& item);
    ~Tracker() override;

    // Last valid position in degrees; (0, 0) counts as none.
    double lat = 0;
    double lng = 0;
    // The report's values as text; "1" means the tracker sleeps.
    std::string sleep = "0";
    std::string speed = "-";
    // The last report as indented JSON text.
    std::string data;
    // Every report received, oldest first, with its local receive time.
    std::vector<Json> dataHistory;
    std::vector<QDateTime> dataHistoryTimes;

    // An empty object: the board database carries no options for it.
    void writeOptions(JsonWriter& out) override;
};

} // namespace halvoro
