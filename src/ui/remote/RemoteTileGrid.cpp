/*
 * Lays square tiles out in a scrolling grid whose column count comes from a function of the width.
 * The inner Cells widget does the arithmetic and reads the columns and tiles from the grid that
 * owns it. Tiles are placed anew on a resize and after setTiles(), and the resulting height tells
 * the scroll area how far it can scroll.
 */
#include "ui/remote/RemoteTileGrid.h"

#include "core/model/remote/URRemote.h"
#include "ui/remote/RemoteEntry.h"
#include "ui/remote/RemoteScreens.h"
#include "ui/remote/URRemoteView.h"
#include "ui/toolkit/controls/ClearScrollArea.h"

#include <QAbstractButton>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {

// The cells under the scroll area: as tall as their rows need at the width they are given.
class RemoteTileGrid::Cells : public QWidget {
public:
    explicit Cells(const RemoteTileGrid& grid) : grid_(grid) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        const int columns = grid_.columnsFor_(width);
        const int count = int(grid_.tiles_.size());
        // Rounds up: 7 tiles in 3 columns give (7 + 2) / 3 = 3 rows. `columnsFor_` must return at
        // least 1, as it is the divisor.
        const int rows = (count + columns - 1) / columns;
        // No rows means no gaps either; without the test an empty grid would come out at minus one
        // gap.
        return rows == 0 ? 0 : rows * cellSide(width) + (rows - 1) * kGap;
    }
    QSize sizeHint() const override { return {width(), heightForWidth(width())}; }
    int cellSide(int width) const {
        const int columns = grid_.columnsFor_(width);
        // The gaps come off first, then the division drops the remainder, so a few pixels may stay
        // free at the right. A width smaller than the gaps gives 0, not a negative side.
        return std::max(0, (width - (columns - 1) * kGap) / columns);
    }
    void place() {
        const int columns = grid_.columnsFor_(width());
        const int side = cellSide(width());
        for (std::size_t index = 0; index < grid_.tiles_.size(); ++index) {
            // With 3 columns, tile 3 falls in row 1, column 0, which becomes column 2 when read
            // from right to left.
            const int row = int(index) / columns;
            int column = int(index) % columns;
            // The first tile stands where a line of the reading direction starts.
            if (layoutDirection() == Qt::RightToLeft) column = columns - 1 - column;
            grid_.tiles_[index]->setGeometry(column * (side + kGap), row * (side + kGap), side,
                                             side);
        }
        // The scroll area fits this widget to its viewport but not below its minimum, so this is
        // what makes surplus rows scroll instead of being cut off.
        setMinimumHeight(heightForWidth(width()));
    }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    const RemoteTileGrid& grid_;
};

RemoteTileGrid::RemoteTileGrid(std::function<int(int width)> columnsFor, QWidget* parent)
    : QWidget(parent), columnsFor_(std::move(columnsFor)), cells_(new Cells(*this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    scroll_ = clearScrollArea(cells_);
    scroll_->setWidgetResizable(true);
    column->addWidget(scroll_);
}

// Takes ownership of the new tiles and deletes the old ones first, so pointers to those die here
// and none of them may be passed in again.
void RemoteTileGrid::setTiles(std::vector<QWidget*> tiles) {
    for (QWidget* tile : tiles_)
        delete tile;
    tiles_ = std::move(tiles);
    for (QWidget* tile : tiles_) {
        tile->setParent(cells_);
        // A child added to a parent that is already visible stays hidden until it is shown.
        tile->show();
    }
    // New tiles do not by themselves resize the cells, so no resize event would place them.
    cells_->place();
    cells_->updateGeometry();
}

int RemoteTileGrid::columns() const {
    return columnsFor_(cells_->width());
}

QWidget* remoteTile(const RemoteScreens& screens, const std::shared_ptr<Building>& building,
                    const std::shared_ptr<URRemote>& remote, std::function<void()> onPressed) {
    auto* tile = new URRemoteView(remote, building, screens, {.onPressed = std::move(onPressed)});
    // Lets a tile be matched to its remote by id; `remote` must not be null.
    tile->setProperty("remoteId", QString::fromStdString(remote->id));
    return tile;
}

} // namespace halvoro
