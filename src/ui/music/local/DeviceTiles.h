#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <vector>

namespace halvoro {

struct ThemeColors;

// One tile of the songs or artists grid: what it shows.
struct DeviceTile {
    // Tells the tile apart while the list grows: a song's path, an artist's name.
    QString key;
    QString name;
    // Grey under the name when not empty.
    QString subtitle;
    // The picture's file bytes (JPEG, PNG); empty: the default picture.
    QByteArray cover;
    bool selected = false;
};

// The tiles of a grid. A list that only grew at its end adds rows, so a scan that fills the grid
// keeps the view's place and lays out only the new tiles.
class DeviceTilesModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setTiles(std::vector<DeviceTile> tiles);
    const DeviceTile& tile(int row) const { return tiles_[std::size_t(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<DeviceTile> tiles_;
};

// Paints a tile: the cover fading out towards its bottom edge, the name centred on one line cut
// with an ellipsis, the subtitle in grey; a selected tile on indigo with an indigo border 2 wide.
// Covers are decoded once, when first shown.
class DeviceTileDelegate : public QStyledItemDelegate {
public:
    DeviceTileDelegate(const ThemeColors& theme, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // A tile fills its cell of the grid.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QPixmap cover(const DeviceTile& tile, QSize size) const;

    const ThemeColors& theme_;
    QPixmap fallback_;
    mutable QHash<QString, QPixmap> covers_;
};

} // namespace halvoro
