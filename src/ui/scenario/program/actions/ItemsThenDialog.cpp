/*
 * Edits the list of items that a program action switches. The constructor gathers the candidates
 * once, and fillRows shows those of the chosen region as rows. The rows hold no choice of their
 * own: tick and setState change the entries in the record, then redraw sets the boxes and buttons
 * from it. That is why changing the region loses nothing, though it deletes the rows and builds
 * new ones. A resize keeps the rows and only lays them out again.
 */
#include "ui/scenario/program/actions/ItemsThenDialog.h"

#include "core/model/building/Building.h"
#include "core/model/layout/Region.h"
#include "core/model/scenario/program/actions/ThenItems.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/scenario/program/ProgramDialogs.h"
#include "ui/scenario/program/conditions/EntryControls.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/pickers/ItemSelectorDialog.h"
#include "ui/toolkit/pictures/ImageAssets.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QToolButton>

#include <algorithm>

namespace halvoro {
namespace {

constexpr int kItemsRowGap = 10;
constexpr int kItemsNameSize = 20;
constexpr int kWideWindow = 800;

std::vector<std::shared_ptr<Item>> ownSwitchableItems(const Building& building) {
    auto items = switchableItems(building);
    std::erase_if(items, [](const auto& item) { return item->shared; });
    return items;
}

QToolButton* stateButton(ImagesList image, QSize size) {
    auto* button = new QToolButton;
    button->setIcon(QIcon(imagePath(image)));
    button->setIconSize(size);
    // A click flips a checkable button by itself, so a click on the state already chosen would
    // uncheck it; the redraw that follows in setState checks it again.
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    // Chosen: white at 54 % behind the picture; pressed and hovered white at 30 %.
    button->setStyleSheet(QStringLiteral(
        "QToolButton { border: none; border-radius: 10px; padding: 3px; background: transparent; }"
        "QToolButton:checked { background-color: rgba(255, 255, 255, 138); }"
        "QToolButton:hover:enabled, QToolButton:pressed { background-color: rgba(255, 255, 255, "
        "77); }"
        "QToolButton:disabled { background: transparent; }"));
    return button;
}

} // namespace

ItemsThenDialog::ItemsThenDialog(ThenItems& then, const Parts& parts)
    : ThenDialog(then, parts, new QWidget,
                 Options{.title = textIn(parts.context.language, "تغییر وضعیت آیتم",
                                         "Item status change", "تغيير حالة العنصر")}),
      record_(then), regions_(parts.building->regions),
      candidates_(ownSwitchableItems(*parts.building)) {
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(5, 5, 5, 5);
    column->setSpacing(10);
    // Without regions selected_ stays null, and fillRows then leaves the list empty.
    if (!regions_.empty()) selected_ = regions_.front();
    selector_ = regionDropDown(regions_, selected_);
    column->addWidget(selector_);
    auto* list = new QWidget;
    list_ = new QVBoxLayout(list);
    list_->setContentsMargins(10, 10, 10, 10);
    list_->setSpacing(kItemsRowGap);
    // The stretch pushes the rows to the top and has to stay the last entry of list_, because
    // fillRows inserts in front of it.
    list_->addStretch(1);
    column->addWidget(clearScrollArea(list), 1);
    // activated fires when the user chooses, not on setCurrentIndex, so selectRegion can set the
    // selector's index without being called again.
    connect(selector_, &QComboBox::activated, this, &ItemsThenDialog::selectRegion);
    fillRows();
}

QSizeF ItemsThenDialog::dialogSize(QSizeF window) const {
    // A window of 1000 by 700 gives 500 by 560; one of 400 by 1200 gives 400 by 800, as 0.8 of the
    // height would be 960.
    return {std::min(window.width(), 500.0), std::min(0.8 * window.height(), 800.0)};
}

QComboBox* ItemsThenDialog::regionSelector() const {
    return selector_;
}

void ItemsThenDialog::selectRegion(int index) {
    // An index outside the regions, such as the -1 of a selector with no current entry, leaves the
    // selection and the rows as they are.
    if (index < 0 || index >= int(regions_.size())) return;
    selected_ = regions_[std::size_t(index)];
    selector_->setCurrentIndex(index);
    fillRows();
}

bool ItemsThenDialog::doneShown() const {
    // Entries of all regions count, so Done can show while no row of the region on view is ticked.
    return !record_.items.empty();
}

void ItemsThenDialog::resizeEvent(QResizeEvent* event) {
    ThenDialog::resizeEvent(event);
    layOutRows();
}

void ItemsThenDialog::fillRows() {
    // Deleting a card also takes it out of list_ and deletes its box, buttons and layout, so the
    // pointers in its Row are dead from here until rows_ is cleared.
    for (const Row& row : rows_)
        delete row.card;
    rows_.clear();
    if (selected_)
        for (const auto& item : itemsIn(candidates_, selected_->id)) {
            rows_.push_back(section(item));
            // The last index belongs to the stretch. With the stretch alone count() is 1 and the
            // first card goes in at 0, the next at 1, which keeps the order of the items.
            list_->insertWidget(list_->count() - 1, rows_.back().card);
        }
    // New rows come side by side and unticked, so both the direction and the record's state have
    // to be applied to them.
    layOutRows();
    redraw();
}

ItemsThenDialog::Row ItemsThenDialog::section(const std::shared_ptr<Item>& item) {
    Row row{.item = item};
    row.card = rowCard(0);
    row.parts = new QBoxLayout(QBoxLayout::LeftToRight, row.card);
    row.parts->setContentsMargins(5, 5, 5, 5);

    auto* named = new QWidget;
    auto* nameLine = new QHBoxLayout(named);
    nameLine->setContentsMargins(5, 5, 5, 5);
    nameLine->setSpacing(5);
    row.box = new QCheckBox;
    nameLine->addWidget(row.box);
    auto* name = new FittedLabel(QString::fromStdString(item->name()), kItemsNameSize, Qt::white);
    name->setAlignment(Qt::AlignVCenter | Qt::AlignLeading);
    nameLine->addWidget(name, 1);
    row.parts->addWidget(named, 1);

    auto* choice = new QWidget;
    auto* choiceLine = new QHBoxLayout(choice);
    choiceLine->setContentsMargins(0, 0, 0, 0);
    choiceLine->setSpacing(4);
    // The position in this array is the state itself: setState stores it and redraw compares it
    // with the entry. The order must therefore match the values of kOff, kOn and kToggle.
    row.states = {stateButton(ImagesList::LampOff, {35, 35}),
                  stateButton(ImagesList::LampOn, {35, 35}),
                  stateButton(ImagesList::LampToggle, {70, 35})};
    for (std::size_t state = 0; state < row.states.size(); ++state) {
        choiceLine->addWidget(row.states[state]);
        connect(row.states[state], &QToolButton::clicked, this,
                [this, id = item->id, state] { setState(id, std::int64_t(state)); });
    }
    row.parts->addWidget(choice, 0, Qt::AlignTrailing);
    // clicked, unlike toggled, is not emitted by setChecked, so redraw can set the box without
    // coming back into tick.
    connect(row.box, &QCheckBox::clicked, this,
            [this, id = item->id](bool ticked) { tick(id, ticked); });
    return row;
}

void ItemsThenDialog::tick(std::int64_t id, bool ticked) {
    auto& items = record_.items;
    const auto held = [id](const ThenItem& entry) { return entry.id == id; };
    // Clearing removes every entry with this id, while ticking adds one only when none is held, so
    // a repeated tick makes no duplicate and keeps the stored state.
    if (!ticked)
        std::erase_if(items, held);
    else if (std::none_of(items.begin(), items.end(), held)) {
        ThenItem entry;
        entry.id = id;
        entry.st = ThenItem::kOff;
        items.push_back(entry);
    }
    redraw();
}

void ItemsThenDialog::setState(std::int64_t id, std::int64_t state) {
    // Only the first entry with the id is changed, and redraw reads the first one too. An id
    // without an entry changes nothing.
    for (ThenItem& entry : record_.items)
        if (entry.id == id) {
            entry.st = state;
            break;
        }
    redraw();
}

void ItemsThenDialog::redraw() {
    for (const Row& row : rows_) {
        const auto entry =
            std::find_if(record_.items.begin(), record_.items.end(),
                         [&](const ThenItem& held) { return held.id == row.item->id; });
        const bool ticked = entry != record_.items.end();
        row.box->setChecked(ticked);
        // A state other than off or on toggles, as the board takes it.
        const std::int64_t state = !ticked ? -1
                                   : entry->st == ThenItem::kOff || entry->st == ThenItem::kOn
                                       ? entry->st
                                       : ThenItem::kToggle;
        for (std::size_t at = 0; at < row.states.size(); ++at) {
            row.states[at]->setEnabled(ticked);
            // An unticked row has state -1, which equals none of the positions 0 to 2, so its
            // three buttons are all cleared.
            row.states[at]->setChecked(std::int64_t(at) == state);
        }
    }
    // The first tick and the last clearing change what doneShown returns, so Done is refreshed
    // after each change.
    refreshDone();
}

void ItemsThenDialog::layOutRows() {
    // This is the width of the top-level widget that holds the dialog, not of the dialog, which
    // dialogSize keeps to 500 at most. At exactly 800 the rows are wide.
    const bool wide = window()->width() >= kWideWindow;
    for (const Row& row : rows_) {
        // The direction has to be set before the height is taken, because sizeHint depends on it:
        // stacked parts add their heights, parts side by side need only the higher one.
        row.parts->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        // A button's own size ignores its layout: the row is as high as its two parts.
        row.card->setMinimumHeight(row.parts->sizeHint().height());
    }
}

HALVORO_THEN_DIALOG(ThenItems, ItemsThenDialog);

} // namespace halvoro
