/*
 * Keeps the tiles of a grid in a flat list model and paints them. A new list comes in whole
 * through setTiles, which works out whether rows were appended or the view must start over. The
 * delegate then reads the full DeviceTile straight from the model instead of through data(), whose
 * roles serve text, accessibility and tooltips. Decoded covers are cached under the tile's key,
 * the same key that tells whether a list has grown.
 */
#include "ui/music/local/DeviceTiles.h"

#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/pictures/ImageAssets.h"

#include <QIcon>
#include <QLinearGradient>
#include <QListView>
#include <QPainter>
#include <QPainterPath>

namespace halvoro {

// The size test comes first because std::equal walks all the old tiles and would otherwise read
// past the end of a shorter new list. An empty model counts as grown, so its first tiles arrive as
// inserted rows.
void DeviceTilesModel::setTiles(std::vector<DeviceTile> tiles) {
    const std::size_t old = tiles_.size();
    const bool grew =
        tiles.size() >= old &&
        std::equal(tiles_.begin(), tiles_.end(), tiles.begin(),
                   [](const DeviceTile& a, const DeviceTile& b) { return a.key == b.key; });
    // Fewer tiles, or a different key among the old rows, means a reset, and the view drops what
    // it knew of its rows.
    if (!grew) {
        beginResetModel();
        tiles_ = std::move(tiles);
        endResetModel();
        return;
    }
    // The tail is moved out before the resize cuts it off. With 3 old tiles and 5 new ones, tiles
    // 3 and 4 wait here while the first 3 replace the old ones.
    std::vector<DeviceTile> added(std::make_move_iterator(tiles.begin() + qsizetype(old)),
                                  std::make_move_iterator(tiles.end()));
    tiles.resize(old);
    tiles_ = std::move(tiles);
    // The keys match but names, covers or selection may differ, so the old rows are repainted.
    if (old > 0) Q_EMIT dataChanged(index(0), index(int(old) - 1));
    if (added.empty()) return;
    // Qt wants the inclusive range announced before the rows exist: 3 old and 2 added give rows 3
    // to 4. That is why the tail is appended after this call.
    beginInsertRows({}, int(old), int(old + added.size()) - 1);
    std::move(added.begin(), added.end(), std::back_inserter(tiles_));
    endInsertRows();
}

// A tile has no children, so a valid parent has no rows.
int DeviceTilesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(tiles_.size());
}

QVariant DeviceTilesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const DeviceTile& shown = tiles_[std::size_t(index.row())];
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return shown.name;
    if (role == Qt::ToolTipRole)
        return shown.subtitle.isEmpty() ? shown.name : shown.name + " - " + shown.subtitle;
    return {};
}

DeviceTileDelegate::DeviceTileDelegate(const ThemeColors& theme, QObject* parent)
    : QStyledItemDelegate(parent), theme_(theme),
      fallback_(QIcon(imagePath(ImagesList::Music)).pixmap(QSize(128, 128))) {}

QSize DeviceTileDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    if (const auto* grid = qobject_cast<const QListView*>(option.widget)) return grid->gridSize();
    return QStyledItemDelegate::sizeHint(option, index);
}

// Takes the picture from the cache when key and size both match. After a resize the picture is
// decoded again and replaces the old entry.
QPixmap DeviceTileDelegate::cover(const DeviceTile& tile, QSize size) const {
    if (tile.cover.isEmpty())
        return fallback_.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const auto cached = covers_.constFind(tile.key);
    if (cached != covers_.constEnd() && cached->size() == size) return *cached;
    QPixmap picture;
    if (!picture.loadFromData(tile.cover))
        return fallback_.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Scaled to cover the whole size, then cut from the top left corner: 300x200 for a 100x100 box
    // becomes 150x100 and loses its right 50.
    picture = picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                  .copy(QRect(QPoint(0, 0), size));
    covers_.insert(tile.key, picture);
    return picture;
}

void DeviceTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    // The view must use a DeviceTilesModel directly; behind a proxy model the cast fails and
    // nothing is drawn.
    const auto* model = qobject_cast<const DeviceTilesModel*>(index.model());
    if (model == nullptr) return;
    const DeviceTile& tile = model->tile(index.row());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Half the gap of 10 on each side of a tile.
    const QRectF box = QRectF(option.rect).adjusted(5, 5, -5, -5);
    QPainterPath frame;
    frame.addRoundedRect(box, 10, 10);
    const QColor background = tile.selected ? kIndigo : theme_.fieldBackground;
    painter->fillPath(frame, background);
    if (tile.selected) painter->strokePath(frame, QPen(kIndigo, 2));
    const int lines = tile.subtitle.isEmpty() ? 1 : 2;
    const QFontMetrics metrics(option.font);
    // With a font 16 high, a name and a subtitle take 16 * 2 + 10 = 42 from the tile's bottom, and
    // the cover gets the rest.
    const qreal textHeight = metrics.height() * lines + 10;
    const QRect coverBox = box.adjusted(2, 2, -2, -textHeight).toRect();
    if (coverBox.height() > 0) {
        // The inner save and restore confine the rounded clip to the cover and its fade.
        painter->save();
        painter->setClipPath(frame);
        const QPixmap picture = cover(tile, coverBox.size());
        // Centred, since the default picture keeps its proportions and may be smaller than the
        // box.
        painter->drawPixmap(QRect(coverBox.center() - QPoint(picture.width(), picture.height()) / 2,
                                  picture.size()),
                            picture);
        // The cover fades into the tile towards its bottom edge.
        QLinearGradient fade(coverBox.topLeft(), coverBox.bottomLeft());
        // The tile's own colour at alpha 0, so that only the opacity changes over the last 40% of
        // the height.
        QColor clear = background;
        clear.setAlpha(0);
        fade.setColorAt(0.6, clear);
        fade.setColorAt(1, background);
        painter->fillRect(coverBox, fade);
        painter->restore();
    }
    const QColor ink = tile.selected ? QColor(Qt::white) : theme_.textColor;
    QRectF line(box.left() + 6, box.bottom() - textHeight + 4, box.width() - 12, metrics.height());
    painter->setPen(ink);
    painter->setFont(option.font);
    // Each name in its own direction, so that a Latin file name reads the same in a Persian grid.
    painter->drawText(
        line, Qt::AlignCenter,
        inOwnDirection(metrics.elidedText(tile.name, Qt::ElideRight, int(line.width()))));
    if (!tile.subtitle.isEmpty()) {
        line.translate(0, metrics.height());
        painter->setPen(tile.selected ? QColor(0xE0, 0xE0, 0xE0) : theme_.secondaryText);
        painter->drawText(
            line, Qt::AlignCenter,
            inOwnDirection(metrics.elidedText(tile.subtitle, Qt::ElideRight, int(line.width()))));
    }
    painter->restore();
}

} // namespace halvoro
