#pragma once

#include <QAbstractButton>
#include <QColor>

#include <memory>
#include <vector>

class QLabel;
class QVariantAnimation;

namespace halvoro {

class Building;
class Region;
struct BuildingScreens;

// The pulse behind a region tile while motion is marked in the region: a rounded rectangle that
// grows from the begin size to the end size while it fades out, once per period, repeating.
class RippleAnimation : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kRadius = 12;

    RippleAnimation(QColor colour, QSizeF begin, QSizeF end, int durationMs, bool repeat,
                    QWidget* parent = nullptr);

    // The rectangle and opacity at `t` (0 to 1) of the period, centred in `area`.
    static QRectF rectAt(qreal t, QSizeF begin, QSizeF end, QRectF area);
    qreal progress() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
    QSizeF begin_;
    QSizeF end_;
    QVariantAnimation* animation_;
};

// One region on the building page: a tile of the region grid (with the region's name) or a
// marker on the floor plan (without). It shows up to nine cells of the region's groups, items
// and remotes, pulses while motion is marked in the region, and opens the region dialog when
// pressed. Cells always run left to right, three to a row.
class RegionView : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kColumns = 3;
    static constexpr qreal kCornerRadius = 25;

    RegionView(std::shared_ptr<Region> region, std::shared_ptr<Building> building, bool grid,
               const BuildingScreens& screens, QWidget* parent = nullptr);

    const std::vector<QWidget*>& cells() const { return cells_; }
    // The "No items" text; null while there are cells.
    QLabel* emptyLabel() const { return empty_; }
    RippleAnimation* ripple() const { return ripple_; }
    std::shared_ptr<Region> region() const { return region_; }
    // The fill it shows: the region's stored colour, or the colourless fill.
    QColor colour() const { return colour_; }
    // Makes the cells, the name and the ripple anew from the building's state.
    void updateRegionView();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    int padding() const { return grid_ ? 10 : 1; }

    std::shared_ptr<Region> region_;
    std::shared_ptr<Building> building_;
    bool grid_;
    const BuildingScreens& screens_;
    QColor colour_;
    QColor outline_;
    QLabel* name_ = nullptr;
    QLabel* empty_ = nullptr;
    RippleAnimation* ripple_ = nullptr;
    std::vector<QWidget*> cells_;
};

} // namespace halvoro
