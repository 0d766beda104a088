/*
 * Lists the candidates of one region at a time under a drop-down of regions. The constructor keeps
 * the regions that hold a candidate, then shows either a message or the selector with a scrolling
 * list. Choosing a region sets selectedRegion_, and showRows() rebuilds the rows from getItems()
 * and brings the drop-down in line. A click on a row closes the dialog and passes the row's item
 * to the callback.
 */
#include "ui/toolkit/pickers/ItemSelectorDialog.h"

#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/layout/Region.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/TextRowButton.h"
#include "ui/toolkit/frames/MessageBoxParts.h"

#include <QLabel>
#include <QPen>
#include <QPolygonF>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {

namespace {

constexpr int kRowTextSize = 18;
constexpr int kRowPadding = 16;
constexpr int kRowGap = 8;

// Null candidates are skipped here just as in getItems(), so a region that is offered has at least
// one row.
bool holdsCandidate(const Region& region, const std::vector<std::shared_ptr<Item>>& candidates) {
    return std::any_of(candidates.begin(), candidates.end(),
                       [&](const auto& item) { return item && item->regionId == region.id; });
}

} // namespace

// Lets the style draw the box without text or arrow, then draws both by hand in the rectangles the
// style reports for them.
void CentredComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QString text = option.currentText;
    option.currentText.clear();
    // The style's arrow is tiny; a chevron of our own takes its place.
    option.subControls &= ~QStyle::SC_ComboBoxArrow;
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QColor ink = palette().color(QPalette::ButtonText);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.setPen(ink);
    painter.drawText(field, Qt::AlignCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(text, Qt::ElideRight, field.width()));
    const QRectF arrow =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    const QPointF centre = arrow.center();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // y grows downwards, so this is a "v" 12 wide and 6 high around the arrow's centre.
    painter.drawPolyline(
        QPolygonF({centre + QPointF(-6, -3), centre + QPointF(0, 3), centre + QPointF(6, -3)}));
}

// The building is read only here, but the theme is kept by reference and read again whenever rows
// are made, so it must outlive the dialog.
ItemSelectorDialog::ItemSelectorDialog(const Building& building, QString title, OnPick onPick,
                                       std::vector<std::shared_ptr<Item>> candidates,
                                       AppLocalizations texts, const ThemeColors& theme,
                                       QWidget* parent)
    : DialogForm(parent), title_(std::move(title)), onPick_(std::move(onPick)),
      candidates_(std::move(candidates)), theme_(theme) {
    for (const auto& region : building.regions)
        if (region && holdsCandidate(*region, candidates_)) regions_.push_back(region);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 0, 10, 10);
    column->setSpacing(10);
    // On this path selector_, list_ and selectedRegion_ stay null; getItems() then returns an
    // empty list, and selectRegion() turns down every index because regions_ is empty.
    if (regions_.empty()) {
        emptyText_ = messageBox::message(uiText(texts.noItemToSelect()), theme.textColor);
        column->addWidget(emptyText_, 1);
        return;
    }

    selector_ = new CentredComboBox(this);
    for (const auto& region : regions_) {
        selector_->addItem(QString::fromStdString(region->name));
        // This centres the entry in the opened list; the closed box gets its centred text from
        // CentredComboBox::paintEvent().
        selector_->setItemData(selector_->count() - 1, int(Qt::AlignCenter), Qt::TextAlignmentRole);
    }
    QFont font = selector_->font();
    font.setPixelSize(16);
    selector_->setFont(font);
    selector_->setMinimumHeight(40);
    column->addWidget(selector_);

    auto* list = new QWidget;
    list_ = new QVBoxLayout(list);
    list_->setContentsMargins(10, 10, 10, 10);
    list_->setSpacing(kRowGap);
    // showRows() relies on this stretch being the last entry of the layout.
    list_->addStretch(1);
    column->addWidget(clearScrollArea(list), 1);

    selectedRegion_ = regions_.front();
    showRows();
    // activated is sent for the user's choice only, so the setCurrentIndex() in showRows() does
    // not lead back into selectRegion().
    connect(selector_, &QComboBox::activated, this, &ItemSelectorDialog::selectRegion);
}

QSizeF ItemSelectorDialog::dialogSize(const QSizeF& window) const {
    return {std::min(0.5 * window.width(), 400.0), std::min(0.8 * window.height(), 800.0)};
}

std::vector<std::shared_ptr<Item>> ItemSelectorDialog::getItems() const {
    std::vector<std::shared_ptr<Item>> items;
    if (!selectedRegion_) return items;
    for (const auto& item : candidates_)
        if (item && item->regionId == selectedRegion_->id) items.push_back(item);
    return items;
}

void ItemSelectorDialog::selectRegion(int index) {
    // The drop-down was filled in the order of regions_, so its index is valid there too; -1, no
    // entry, is ignored.
    if (index < 0 || index >= static_cast<int>(regions_.size())) return;
    selectedRegion_ = regions_[static_cast<std::size_t>(index)];
    showRows();
}

void ItemSelectorDialog::showRows() {
    // Deleting a row also takes it out of the layout, which leaves just the stretch. The rows can
    // go at once because showRows() is run by the constructor and the drop-down, not by a row's
    // own click.
    for (TextRowButton* row : rows_)
        delete row;
    rows_.clear();
    const auto items = getItems();
    for (const auto& item : items) {
        TextRowButton* row = section(item);
        // Before the stretch, which keeps the rows at the top.
        list_->insertWidget(list_->count() - 1, row);
        rows_.push_back(row);
    }
    const auto at = std::find(regions_.begin(), regions_.end(), selectedRegion_);
    selector_->setCurrentIndex(static_cast<int>(at - regions_.begin()));
}

TextRowButton* ItemSelectorDialog::section(const std::shared_ptr<Item>& item) {
    auto* row = new TextRowButton(QString::fromStdString(item->name()), kRowTextSize, kRowPadding,
                                  theme_.textColor);
    // A card: a slightly lighter surface with rounded corners, darker while pressed.
    const QColor ink = theme_.textColor;
    // Both surfaces are the text colour, at alpha 22 and 44 of 255, so the tint follows the theme.
    row->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: none; "
                                      "border-radius: 4px; }"
                                      "QPushButton:pressed { background-color: %2; }")
                           .arg(cssColor(QColor(ink.red(), ink.green(), ink.blue(), 22)),
                                cssColor(QColor(ink.red(), ink.green(), ink.blue(), 44))));
    connect(row, &QPushButton::clicked, this, [this, item] {
        // The callback is copied before closing, so onPick_ is not read from the dialog
        // afterwards.
        const OnPick pick = onPick_;
        closeDialog();
        if (pick) pick(item);
    });
    return row;
}

} // namespace halvoro
