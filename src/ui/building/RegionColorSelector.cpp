/*
 * Shows a four by four grid of coloured squares and a reset button, and writes the choice into the
 * building's display settings under the region's id. Both answers run the same course: change the
 * setting, hand the building to the settings service to save, close the dialog, then call the
 * callback. Only the region's id is kept, while the building and the service are held by reference
 * and have to outlive the dialog.
 */
#include "ui/building/RegionColorSelector.h"

#include "core/model/building/Building.h"
#include "core/model/building/BuildingSetting.h"
#include "core/model/layout/Region.h"
#include "core/services/building/DisplaySettingsSync.h"
#include "ui/toolkit/UiText.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QPainter>
#include <QPushButton>

namespace halvoro {

namespace {

// A raised square of one colour with rounded corners and no label.
class ColorButton : public QAbstractButton {
public:
    ColorButton(QColor color, QWidget* parent) : QAbstractButton(parent), color_(color) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setMinimumSize(30, 30);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The square follows the shorter side less 2 and is centred: in a button 30 wide and 40
        // high, side is 28 and the square starts at (1, 6).
        const double side = std::min(width(), height()) - 2;
        const QRectF square((width() - side) / 2, (height() - side) / 2, side, side);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 60));
        painter.drawRoundedRect(square.translated(0, 1.5), 15, 15);
        painter.setBrush(isDown() ? color_.lighter(120) : color_);
        painter.drawRoundedRect(square, 15, 15);
    }

private:
    QColor color_;
};

} // namespace

RegionColorSelector::RegionColorSelector(const Region& region, Building& building,
                                         DisplaySettingsSync& settings,
                                         std::function<void()> onChanged, AppLocalizations texts,
                                         QWidget* parent)
    : DialogForm(parent), regionId_(region.id), building_(building), settings_(settings),
      onChanged_(std::move(onChanged)), texts_(texts) {
    auto* grid = new QGridLayout(this);
    grid->setSpacing(10);
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t argb = kColors[i];
        auto* button = new ColorButton(QColor::fromRgba(argb), this);
        connect(button, &QAbstractButton::clicked, this, [this, argb] { choose(argb); });
        // Colours fill the grid row by row: index 5 lands in row 1, column 1.
        grid->addWidget(button, i / 4, i % 4);
        buttons_[i] = button;
    }
    reset_ = new QPushButton(uiText(texts_.reset()), this);
    resetBar_ = withTrailingGap(reset_);
    // The bar stays hidden until leftBar() shows it and hands it out.
    resetBar_->hide();
    connect(reset_, &QPushButton::clicked, this, [this] { clear(); });
}

QString RegionColorSelector::title() const {
    return uiText(texts_.selectRegionColor());
}

QList<QWidget*> RegionColorSelector::leftBar() {
    resetBar_->show();
    return {resetBar_};
}

void RegionColorSelector::choose(std::uint32_t argb) {
    building_.setting.addRegionColor(regionId_, Color::fromArgb(argb));
    settings_.save(building_);
    closeDialog();
    // The callback comes last, so it finds the new colour already set; an empty one is skipped.
    if (onChanged_) onChanged_();
}

void RegionColorSelector::clear() {
    building_.setting.removeRegionColor(regionId_);
    settings_.save(building_);
    closeDialog();
    if (onChanged_) onChanged_();
}

} // namespace halvoro
