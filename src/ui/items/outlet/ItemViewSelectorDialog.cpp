/*
 * Lays the icon styles out as a scrolling grid of two columns and stores the pick in the settings
 * of the outlet's building. A cell's click leads to choose and the reset button's click to clear;
 * both change the setting, save it, tell the receiver and close. The building is looked up when
 * the button is pressed, not when the dialog opens, so an outlet that has left its building
 * meanwhile is noticed.
 */
#include "ui/items/outlet/ItemViewSelectorDialog.h"

#include "core/model/building/Building.h"
#include "core/model/building/BuildingSetting.h"
#include "core/model/items/outlet/Outlet.h"
#include "core/services/building/DisplaySettingsSync.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/pictures/ImageAssets.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include <algorithm>

namespace halvoro {

ItemViewCell::ItemViewCell(ItemViews style, QWidget* parent) : QPushButton(parent), style_(style) {
    setAccessibleName(QString::fromStdString(itemViewName(style)));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* pair = new QHBoxLayout(this);
    // The button's own 10 around the pair and 5 around each picture.
    pair->setContentsMargins(15, 15, 15, 15);
    pair->setSpacing(10);
    // The on picture comes first, and the equal stretch gives both pictures the same width.
    for (const bool on : {true, false})
        pair->addWidget(new AssetImage(itemViewImagePath(style, on), {}, this), 1);
}

void ItemViewCell::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    // Twice as wide as high.
    const int height = std::max(1, width() / 2);
    // Setting the height causes another resize, so the comparison ends the cycle once the height
    // fits. A width of 170 gives 85, and the lower bound of 1 covers widths of 0 and 1.
    if (this->height() != height) setFixedHeight(height);
}

// This order decides the places in the grid only. The cell lookup goes by the enum value instead,
// so reordering the list is harmless, but the value of a listed style must stay below
// itemViewsCount.
const std::array<ItemViews, itemViewsCount>& ItemViewSelectorDialog::itemViews() {
    static constexpr std::array<ItemViews, itemViewsCount> order = {
        ItemViews::chandelier1, ItemViews::chandelier2, ItemViews::tableLamp, ItemViews::deskLamp,
        ItemViews::blender,     ItemViews::faucet,      ItemViews::toaster,   ItemViews::tv,
        ItemViews::iron,        ItemViews::espresso};
    return order;
}

ItemViewSelectorDialog::ItemViewSelectorDialog(std::shared_ptr<Outlet> outlet,
                                               DisplaySettingsSync& settings,
                                               std::function<void()> onChanged,
                                               AppLocalizations texts, const ThemeColors& theme,
                                               QWidget* parent)
    : DialogForm(parent), outlet_(std::move(outlet)), settings_(settings),
      onChanged_(std::move(onChanged)), texts_(texts) {
    auto* grid = new QWidget;
    auto* cells = new QGridLayout(grid);
    cells->setContentsMargins(10, 10, 10, 10);
    cells->setSpacing(10);
    int index = 0;
    for (const ItemViews style : itemViews()) {
        ItemViewCell* cell = itemViewSection(style, theme);
        // Fills row by row: index 5 lands in row 2, column 1.
        cells->addWidget(cell, index / 2, index % 2);
        cells_[static_cast<std::size_t>(style)] = cell;
        ++index;
    }
    // The empty row after the last one takes the spare height, which keeps the cells together at
    // the top.
    cells->setRowStretch(cells->rowCount(), 1);
    auto* column = new QVBoxLayout(this);
    // Keeps the scroll bar and the last row off the frame's rounded outline.
    column->setContentsMargins(6, 0, 6, 14);
    column->addWidget(clearScrollArea(grid));

    reset_ = new QPushButton(uiText(texts_.reset()), this);
    resetBar_ = withTrailingGap(reset_);
    // The bar is in none of the dialog's own layouts, so it stays hidden until leftBar hands it
    // out.
    resetBar_->hide();
    connect(reset_, &QPushButton::clicked, this, [this] { clear(); });
}

QString ItemViewSelectorDialog::title() const {
    return uiText(texts_.selectItemIcon());
}

QList<QWidget*> ItemViewSelectorDialog::leftBar() {
    resetBar_->show();
    return {resetBar_};
}

ItemViewCell* ItemViewSelectorDialog::itemViewSection(ItemViews style, const ThemeColors& theme) {
    auto* cell = new ItemViewCell(style);
    theme.simpleButtonStyle.applyTo(*cell);
    connect(cell, &QPushButton::clicked, this, [this, style] { choose(style); });
    return cell;
}

// The settings change, the receiver is told, and only then does the dialog close.
void ItemViewSelectorDialog::choose(ItemViews style) {
    // A null outlet is treated like one without a building: nothing is saved and the receiver is
    // not called.
    if (Building* building = outlet_ ? outlet_->getBuilding() : nullptr) {
        building->setting.addItemView(outlet_->id, style);
        settings_.save(*building);
        if (onChanged_) onChanged_();
    }
    closeDialog();
}

// Keeps the order of choose: the style is removed before the save, so the building being saved no
// longer has it, and the receiver runs after both.
void ItemViewSelectorDialog::clear() {
    if (Building* building = outlet_ ? outlet_->getBuilding() : nullptr) {
        building->setting.removeItemView(outlet_->id);
        settings_.save(*building);
        if (onChanged_) onChanged_();
    }
    closeDialog();
}

} // namespace halvoro
