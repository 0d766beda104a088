#pragma once

#include "core/model/item/Color.h"

#include <map>
#include <string>

namespace halvoro {

// How the log view shows one value of a log entry.
struct LogLabel {
    std::string text{};
    Color color{};
};

// One logged quantity of an item: what the log view lists and charts.
struct LogTag {
    // Caption of the quantity in the log view.
    std::string title{};
    // The key of the quantity inside a log entry ("st", "val", ...).
    std::string key{};
    Color color{};
    double max = 0;
    double min = 0;
    // True: the values are drawn as a line; false: as steps.
    bool lineChart = false;
    // True: the log view offers a chart of the quantity (and opens on it) besides the list.
    bool chartable = false;
    // Display text and colour per value, keyed by the value's text; empty for measured values.
    std::map<std::string, LogLabel> labels{};
};

} // namespace halvoro
