#include "core/model/remote/URRowLayout.h"

#include <algorithm>
#include <iterator>

namespace halvoro {

namespace {

std::int64_t takenUnits(const URRow& row) {
    std::int64_t taken = 0;
    for (const URLayout& layout : row.layouts)
        taken += layout.flex;
    return taken;
}

} // namespace

std::vector<URRowCell> urRowCells(const URRow& row) {
    std::vector<URRowCell> cells;
    for (std::size_t i = 0; i < row.layouts.size(); ++i)
        cells.push_back({i, row.layouts[i].flex});
    const std::int64_t left = urRowUnits - takenUnits(row);
    if (left <= 0) return cells;

    const URRowAlign align = row.align;
    const bool oneSided = align == URRowAlign::start || align == URRowAlign::end;
    const URRowCell filler{std::nullopt, oneSided ? left : left / 2};
    const bool between = align == URRowAlign::spaceBetween;
    // With spaceBetween the fillers go inside the line, after the first cell and before the
    // last one, so a single group keeps to the start with both fillers after it.
    if (align != URRowAlign::start)
        cells.insert(cells.begin() + (between && !cells.empty() ? 1 : 0), filler);
    if (align != URRowAlign::end)
        cells.insert(between && !cells.empty() ? std::prev(cells.end()) : cells.end(), filler);
    return cells;
}

std::int64_t urRowFreeUnits(const URRow& row) {
    return std::max<std::int64_t>(0, urRowUnits - takenUnits(row));
}

bool urLayoutFits(URLayouts kind, std::int64_t freeUnits) {
    return urLayoutsFlex(kind) <= freeUnits;
}

} // namespace halvoro
