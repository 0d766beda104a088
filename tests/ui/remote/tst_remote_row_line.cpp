// A row's groups on a line of 12 shares: where each group stands and how wide it is, in either
// reading direction.
#include "core/model/remote/URRow.h"
#include "ui/remote/layouts/RemoteRowLine.h"

#include <QLabel>
#include <QLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace halvoro {
namespace {

struct Placed {
    int left;
    int width;
    friend bool operator==(const Placed&, const Placed&) = default;
};

void PrintTo(const Placed& placed, std::ostream* out) {
    *out << "[" << placed.left << ", " << placed.width << ")";
}

// Lays the row out on a line `width` wide and gives where each group stands.
std::vector<Placed> place(const std::vector<URLayouts>& kinds, URRowAlign align, int width,
                          Qt::LayoutDirection direction) {
    URRow row;
    row.align = align;
    for (const URLayouts kind : kinds)
        row.layouts.push_back(URLayout::fromType(kind));
    std::vector<QWidget*> views;
    const std::unique_ptr<QWidget> line(remoteRowLine(row, [&](const URLayout& layout) {
        // A view that would like to be far wider than its share.
        auto* view = new QLabel(QString(200, QChar('W')) + QString::fromUtf8(layout.type()));
        views.push_back(view);
        return view;
    }));
    line->setLayoutDirection(direction);
    line->resize(width, 40);
    line->layout()->activate();
    std::vector<Placed> placed;
    for (const QWidget* view : views)
        placed.push_back({view->geometry().left(), view->geometry().width()});
    return placed;
}

TEST(RemoteRowLine, GroupsTakeTheirFlexOfTwelveSharesWhereTheAlignmentPutsThem) {
    // Power 2, Volume 3 and Page 3 units leave 4: all on one side for start and end, 2 on each
    // side for the others, between the groups for spaceBetween. 100 pixels a unit.
    const std::vector<URLayouts> eight = {URLayouts::Power, URLayouts::Volume, URLayouts::Page};
    // Power 2, Volume 3 and Mute 2 leave 5: the two halves are 2 each, so the line holds 11
    // shares, 100 pixels each on a line 1100 wide.
    const std::vector<URLayouts> seven = {URLayouts::Power, URLayouts::Volume, URLayouts::Mute};
    const struct {
        const std::vector<URLayouts>& kinds;
        URRowAlign align;
        int width;
        std::vector<Placed> leftToRight;
    } cases[] = {
        {eight, URRowAlign::start, 1200, {{0, 200}, {200, 300}, {500, 300}}},
        {eight, URRowAlign::end, 1200, {{400, 200}, {600, 300}, {900, 300}}},
        {eight, URRowAlign::center, 1200, {{200, 200}, {400, 300}, {700, 300}}},
        {eight, URRowAlign::spaceAround, 1200, {{200, 200}, {400, 300}, {700, 300}}},
        {eight, URRowAlign::spaceEvenly, 1200, {{200, 200}, {400, 300}, {700, 300}}},
        {eight, URRowAlign::spaceBetween, 1200, {{0, 200}, {400, 300}, {900, 300}}},
        {seven, URRowAlign::center, 1100, {{200, 200}, {400, 300}, {700, 200}}},
        {seven, URRowAlign::start, 1200, {{0, 200}, {200, 300}, {500, 200}}},
    };
    for (const auto& c : cases) {
        const std::string what(urRowAlignName(c.align));
        EXPECT_EQ(place(c.kinds, c.align, c.width, Qt::LeftToRight), c.leftToRight) << what;
        // Right to left the line is mirrored: the first group stands at the right.
        std::vector<Placed> mirrored;
        for (const Placed& p : c.leftToRight)
            mirrored.push_back({c.width - p.left - p.width, p.width});
        EXPECT_EQ(place(c.kinds, c.align, c.width, Qt::RightToLeft), mirrored) << what;
    }
}

} // namespace
} // namespace halvoro
