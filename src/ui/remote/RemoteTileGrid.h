#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QScrollArea;

namespace halvoro {

class Building;
class URRemote;
struct RemoteScreens;

// Remote tiles in square cells 10 apart, as many columns as `columnsFor` gives for the width
// the grid has, top to bottom in reading order; it scrolls when they are more than it shows.
class RemoteTileGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGap = 10;

    explicit RemoteTileGrid(std::function<int(int width)> columnsFor, QWidget* parent = nullptr);

    // Replaces the tiles; the grid takes them over.
    void setTiles(std::vector<QWidget*> tiles);
    const std::vector<QWidget*>& tiles() const { return tiles_; }
    int columns() const;

private:
    class Cells;

    std::function<int(int)> columnsFor_;
    QScrollArea* scroll_;
    Cells* cells_;
    std::vector<QWidget*> tiles_;
};

// The tile of `remote`: a tap runs `onPressed` or, without it, opens the remote. It carries the
// remote's id as its property "remoteId".
QWidget* remoteTile(const RemoteScreens& screens, const std::shared_ptr<Building>& building,
                    const std::shared_ptr<URRemote>& remote, std::function<void()> onPressed = {});

} // namespace halvoro
