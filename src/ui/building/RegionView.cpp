/*
 * Draws one region of a building as a pressable tile or floor-plan marker filled with small
 * pictures of what the region holds. updateRegionView reads the colour, name, motion mark and
 * contents from the shared model, makes the cells again and ends in place, which sets the geometry
 * of the children. It runs once from the constructor and then on each change signal of the
 * building controller or of the building's remotes list. A resize runs only place, so the existing
 * children are kept. RippleAnimation is a child that repaints itself from its own running
 * animation while motion is marked.
 */
#include "ui/building/RegionView.h"

#include "core/model/building/Building.h"
#include "core/model/building/BuildingController.h"
#include "core/model/building/RegionContents.h"
#include "core/model/layout/Region.h"
#include "core/support/JsonCodec.h"
#include "ui/building/BuildingScreens.h"
#include "ui/building/ItemTiles.h"
#include "ui/building/RegionDialog.h"
#include "ui/remote/URRemoteView.h"
#include "ui/shell/ThemeManager.h"

#include <QLabel>
#include <QPainter>
#include <QVariantAnimation>

namespace halvoro {
namespace {

const QColor kNoColorFill{0x63, 0x6D, 0x61};
const QColor kNoColorOutline{0x2E, 0x32, 0x2D};

} // namespace

// The animation runs from 0 to 1 and is the only state that changes; each new value asks for a
// repaint, and paintEvent works out size and opacity from it. A loop count of -1 makes Qt repeat
// it without end.
RippleAnimation::RippleAnimation(QColor colour, QSizeF begin, QSizeF end, int durationMs,
                                 bool repeat, QWidget* parent)
    : QWidget(parent), colour_(colour), begin_(begin), end_(end),
      animation_(new QVariantAnimation(this)) {
    // The ripple covers the whole tile, so without this it could take presses meant for the tile.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(durationMs);
    animation_->setLoopCount(repeat ? -1 : 1);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    animation_->start();
}

// Interpolates width and height separately and keeps the centre fixed. From 50 x 50 to 100 x 100
// in a 100 x 100 area, t = 0.5 gives 75 x 75 with its corner at (12.5, 12.5).
QRectF RippleAnimation::rectAt(qreal t, QSizeF begin, QSizeF end, QRectF area) {
    const QSizeF size = begin + (end - begin) * t;
    return QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

qreal RippleAnimation::progress() const {
    return animation_->currentValue().toReal();
}

void RippleAnimation::paintEvent(QPaintEvent*) {
    const qreal t = progress();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Opaque at the start and gone at the end of a period: at t = 0.25 the colour is drawn at 75
    // %.
    painter.setOpacity(1 - t);
    painter.setBrush(colour_);
    painter.drawRoundedRect(rectAt(t, begin_, end_, QRectF(rect())), kRadius, kRadius);
}

// The screens are held by reference and must outlive the tile. The region and the building are
// shared, so they stay alive as long as it does.
RegionView::RegionView(std::shared_ptr<Region> region, std::shared_ptr<Building> building,
                       bool grid, const BuildingScreens& screens, QWidget* parent)
    : QAbstractButton(parent), region_(std::move(region)), building_(std::move(building)),
      grid_(grid), screens_(screens) {
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QString::fromStdString(region_->name));
    // Cells run left to right in every language.
    setLayoutDirection(Qt::LeftToRight);
    connect(this, &QAbstractButton::clicked, this,
            [this] { RegionDialog::open(this, region_, building_, screens_); });
    connect(&screens.buildingController, &BuildingController::changed, this,
            &RegionView::updateRegionView);
    connect(&building_->remotes, &BuildingRemotes::listChanged, this,
            &RegionView::updateRegionView);
    updateRegionView();
}

void RegionView::updateRegionView() {
    const std::optional<Color> stored = region_->color(*building_);
    colour_ = stored ? QColor(stored->r, stored->g, stored->b) : kNoColorFill;
    outline_ = stored ? colour_ : kNoColorOutline;
    // The old cells live on until the event loop deletes them, but cells_ is emptied at once so
    // that place only handles the new ones.
    for (QWidget* cell : cells_)
        cell->deleteLater();
    cells_.clear();
    delete empty_;
    empty_ = nullptr;

    // The label is made once and reused by later updates. A floor-plan marker never gets one, and
    // place takes a null name_ to mean that no space is kept at the top.
    if (grid_ && !name_) {
        name_ = new QLabel(this);
        name_->setAlignment(Qt::AlignCenter);
        QFont font = name_->font();
        font.setPixelSize(14);
        name_->setFont(font);
        name_->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                 .arg(screens_.colors.textColor.name()));
    }
    if (name_) name_->setText(QString::fromStdString(region_->name));

    const bool motion = region_->moveDetected;
    // A ripple already running is left alone, so an update during motion does not restart its
    // pulse.
    if (motion && !ripple_) {
        ripple_ =
            new RippleAnimation(colour_, QSizeF(size()) / 2, QSizeF(size()), 1000, true, this);
        // Puts the ripple under its sibling widgets, the name and the cells; it still lies above
        // what paintEvent draws, as children are painted over their parent.
        ripple_->lower();
        ripple_->show();
    } else if (!motion && ripple_) {
        ripple_->deleteLater();
        ripple_ = nullptr;
    }

    // The order groups, items, remotes is also the order of the cells, from the top left.
    const RegionContents contents = RegionContents::forTile(*building_, *region_);
    for (const auto& group : contents.groups)
        cells_.push_back(new GroupView(group, true, screens_, this));
    for (const auto& item : contents.items)
        cells_.push_back(new ItemThumbnailView(item, screens_.presenter, this));
    for (const auto& remote : contents.remotes)
        cells_.push_back(new URRemoteView(remote, this));
    for (QWidget* cell : cells_) {
        // Presses pass through the cells to the tile, whose click opens the region dialog. The
        // explicit show is needed because a child added to a visible parent stays hidden
        // otherwise.
        cell->setAttribute(Qt::WA_TransparentForMouseEvents);
        cell->show();
    }
    if (cells_.empty()) {
        // The same text in every language.
        empty_ = new QLabel(QStringLiteral("No items"), this);
        empty_->setAlignment(Qt::AlignCenter);
        empty_->setAttribute(Qt::WA_TransparentForMouseEvents);
        empty_->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                  .arg(screens_.colors.textColor.name()));
        empty_->show();
    }
    // New children have no geometry yet, and an update brings no resize event that would place
    // them.
    place();
    update();
}

void RegionView::resizeEvent(QResizeEvent*) {
    place();
}

void RegionView::place() {
    int top = 0;
    if (name_) {
        const int line = name_->sizeHint().height();
        name_->setGeometry(10, 10, std::max(0, width() - 20), line);
        // Elides from the region's full name rather than the label's text, so a tile that grows
        // again gets back the letters it had lost.
        name_->setText(name_->fontMetrics().elidedText(QString::fromStdString(region_->name),
                                                       Qt::ElideRight, std::max(0, width() - 20)));
        top = 10 + line + 10;
    }
    if (ripple_) ripple_->setGeometry(rect());
    const QRect area = rect().adjusted(padding(), top + padding(), -padding(), -padding());
    if (empty_) empty_->setGeometry(area);
    // The gap is a twentieth of the tile's width, between cells and between rows.
    const qreal gap = width() / 20.0;
    // Three cells and two gaps fill the width; the height plays no part. A tile too narrow for its
    // padding and gaps gets a side of 0 instead of a negative one.
    const qreal side = std::max(0.0, (area.width() - gap * (kColumns - 1)) / kColumns);
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        // Cell 4, for example, lands in row 1, column 1, both counted from 0.
        const int row = int(i) / kColumns;
        const int column = int(i) % kColumns;
        cells_[i]->setGeometry(
            QRectF(area.left() + column * (side + gap), area.top() + row * (side + gap), side, side)
                .toRect());
    }
}

void RegionView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = colour_;
    // The fill is mostly transparent, alpha 50 of 255, and grows denser while the tile is held
    // down.
    fill.setAlpha(isDown() ? 90 : 50);
    painter.setBrush(fill);
    painter.setPen(QPen(outline_, 1));
    // The inset of half a pixel keeps the one pixel wide outline inside the widget, where it would
    // otherwise be cut at the edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius,
                            kCornerRadius);
}

} // namespace halvoro
