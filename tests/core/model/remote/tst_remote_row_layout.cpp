#include "core/model/remote/URRowLayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace halvoro {
namespace {

URRow rowOf(URRowAlign align, std::vector<URLayouts> kinds) {
    URRow row;
    row.align = align;
    for (const URLayouts kind : kinds)
        row.layouts.push_back(URLayout::fromType(kind));
    return row;
}

// A line written as "c0:2 F:5": group 0 with flex 2, then a filler of flex 5.
std::string lineOf(const std::vector<URRowCell>& cells) {
    std::string line;
    for (const URRowCell& cell : cells) {
        if (!line.empty()) line += ' ';
        line += cell.layout ? "c" + std::to_string(*cell.layout) : std::string("F");
        line += ':' + std::to_string(cell.flex);
    }
    return line;
}

struct LineCase {
    URRowAlign align;
    std::vector<URLayouts> kinds;
    const char* line;
};

// Power and Mute take 2 units each, Volume and Page 3, Navigator 6, Keypad 10, OnOff 12.
const LineCase kLineCases[] = {
    // 7 units taken, 5 left: one-sided alignments put all 5 on one side, the others 2 on each.
    {URRowAlign::start,
     {URLayouts::Power, URLayouts::Volume, URLayouts::Mute},
     "c0:2 c1:3 c2:2 F:5"},
    {URRowAlign::end, {URLayouts::Power, URLayouts::Volume, URLayouts::Mute}, "F:5 c0:2 c1:3 c2:2"},
    {URRowAlign::center,
     {URLayouts::Power, URLayouts::Volume, URLayouts::Mute},
     "F:2 c0:2 c1:3 c2:2 F:2"},
    {URRowAlign::spaceAround,
     {URLayouts::Power, URLayouts::Volume, URLayouts::Mute},
     "F:2 c0:2 c1:3 c2:2 F:2"},
    {URRowAlign::spaceEvenly,
     {URLayouts::Power, URLayouts::Volume, URLayouts::Mute},
     "F:2 c0:2 c1:3 c2:2 F:2"},
    {URRowAlign::spaceBetween,
     {URLayouts::Power, URLayouts::Volume, URLayouts::Mute},
     "c0:2 F:2 c1:3 F:2 c2:2"},
    // One group with spaceBetween keeps to the start, both fillers after it.
    {URRowAlign::spaceBetween, {URLayouts::Navigator}, "c0:6 F:3 F:3"},
    // Groups that take all 12 units, or more in a record made elsewhere, get no filler.
    {URRowAlign::center,
     {URLayouts::Volume, URLayouts::Navigator, URLayouts::Page},
     "c0:3 c1:6 c2:3"},
    {URRowAlign::start, {URLayouts::OnOff}, "c0:12"},
    {URRowAlign::spaceBetween, {URLayouts::Keypad, URLayouts::Power}, "c0:10 c1:2"},
    {URRowAlign::end, {URLayouts::Keypad, URLayouts::Volume}, "c0:10 c1:3"},
    // An empty row is all filler.
    {URRowAlign::start, {}, "F:12"},
    {URRowAlign::center, {}, "F:6 F:6"},
};

TEST(RemoteRowLayout, RowLineFollowsTheAlignmentOnTwelveUnitsAndKeepsTheGroupsInOrder) {
    for (const LineCase& c : kLineCases) {
        const URRow row = rowOf(c.align, c.kinds);
        EXPECT_EQ(lineOf(urRowCells(row)), c.line) << urRowAlignName(c.align);
    }
}

TEST(RemoteRowLayout, ReadsTheGroupsFlexFromTheRecordNotFromTheKind) {
    // A stored group keeps the width it was stored with.
    URRow row = rowOf(URRowAlign::start, {URLayouts::Power});
    row.layouts[0].flex = 4;

    EXPECT_EQ(lineOf(urRowCells(row)), "c0:4 F:8");
    EXPECT_EQ(urRowFreeUnits(row), 8);
}

struct FitCase {
    std::vector<URLayouts> kinds;
    std::int64_t free;
    URLayouts added;
    bool fits;
};

const FitCase kFitCases[] = {
    {{}, 12, URLayouts::OnOff, true},
    {{}, 12, URLayouts::Keypad, true},
    {{URLayouts::Power}, 10, URLayouts::Keypad, true},
    {{URLayouts::Power}, 10, URLayouts::Alphabet, false},
    {{URLayouts::Navigator, URLayouts::Volume}, 3, URLayouts::Page, true},
    {{URLayouts::Navigator, URLayouts::Volume}, 3, URLayouts::Navigator, false},
    {{URLayouts::Navigator, URLayouts::Volume, URLayouts::Page}, 0, URLayouts::Mute, false},
    // More than 12 units taken still leaves 0, not less.
    {{URLayouts::Keypad, URLayouts::Volume}, 0, URLayouts::Power, false},
};

TEST(RemoteRowLayout, AGroupFitsOnlyInTheUnitsLeftInItsRow) {
    for (const FitCase& c : kFitCases) {
        const URRow row = rowOf(URRowAlign::center, c.kinds);
        EXPECT_EQ(urRowFreeUnits(row), c.free) << urLayoutsName(c.added);
        EXPECT_EQ(urLayoutFits(c.added, urRowFreeUnits(row)), c.fits) << urLayoutsName(c.added);
    }
}

TEST(RemoteRowLayout, EveryKindFitsANewRow) {
    for (std::size_t i = 0; i < urLayoutsCount; ++i)
        EXPECT_TRUE(urLayoutFits(static_cast<URLayouts>(i), 12)) << i;
    EXPECT_FALSE(urLayoutFits(URLayouts::Mute, 1));
}

} // namespace
} // namespace halvoro
