#pragma once

#include "core/model/remote/URLayouts.h"
#include "core/model/remote/URRow.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace halvoro {

// A row is as wide as this many units; each group takes its `flex` of them.
inline constexpr std::int64_t urRowUnits = 12;

// One share of a row's line: a group of the row, or an empty filler that pushes the groups
// to where the row's alignment puts them.
struct URRowCell {
    // Position of the group in the row's layouts; none for a filler.
    std::optional<std::size_t> layout;
    std::int64_t flex = 0;

    friend bool operator==(const URRowCell&, const URRowCell&) = default;
};

// The row's line, in reading order: its groups in order, each with its `flex`, and the
// fillers its alignment asks for. The cells share the line's width in proportion to their
// flex. A row whose groups take all 12 units (or more, from a record made elsewhere) gets no
// filler.
std::vector<URRowCell> urRowCells(const URRow& row);

// Units of the row not yet taken by its groups; never below 0.
std::int64_t urRowFreeUnits(const URRow& row);

// Whether a group of `kind` fits in `freeUnits`; a new row offers all 12.
bool urLayoutFits(URLayouts kind, std::int64_t freeUnits);

} // namespace halvoro
