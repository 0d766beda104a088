/*
 * Lets the user tick items of one building and hands the result to the sharing controller as one
 * offer. The constructor copies the items of the existing offer, then builds the region cards,
 * whose boxes start out ticked according to that copy. Each later tick changes only the copy, in
 * `tick`. The controller is told once, on confirmation, so closing in any other way needs no
 * undoing.
 */
#include "ui/maintenance/sharing/ShareItemItemSelectorDialog.h"

#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/layout/Region.h"
#include "core/services/sharing/ItemShareController.h"
#include "core/support/Clock.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/ExpandableSection.h"
#include "ui/toolkit/controls/RoundedPanel.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {

// `parts_` is declared before `shareCode_` in the class and so is initialised first; the code is
// made from its clock. Swapping the two members would read the clock through an unset reference.
// The code is made once, so the one `shareCode` returns is the one the confirmed offer carries.
ShareItemItemSelectorDialog::ShareItemItemSelectorDialog(std::shared_ptr<Building> building,
                                                         SharingScreensParts parts)
    : building_(std::move(building)), parts_(parts),
      shareCode_(QString::fromStdString(ItemShareController::shareCodeAt(parts_.clock.nowMs()))),
      confirm_(new QPushButton(QStringLiteral("تایید"))),
      cancel_(new QPushButton(QStringLiteral("انصراف"))) {
    // Must come before the cards are built: `regionCard` reads `selected_` to decide which boxes
    // start ticked. The vector is copied, so ticking does not touch the offer held by the
    // controller.
    for (const ShareOffer& offer : parts_.sharing.offers)
        if (offer.buildingId == building_->id) selected_ = offer.items;

    auto* list = new QWidget;
    auto* cards = new QVBoxLayout(list);
    // Items are grouped by comparing region ids. A region without items gets no card, and an item
    // whose region id matches none of the regions appears on no card.
    for (const auto& region : building_->regions) {
        if (!region) continue;
        std::vector<std::shared_ptr<Item>> items;
        for (const auto& item : building_->items())
            if (item && item->regionId == region->id) items.push_back(item);
        if (!items.empty()) cards->addWidget(regionCard(region->name, region->id, items));
    }
    // Takes up the spare height, so that a few cards stay together at the top instead of spreading
    // out.
    cards->addStretch(1);

    auto* buttons = new QHBoxLayout;
    for (QAbstractButton* button : {confirm_, cancel_}) {
        button->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(button, 1);
    }
    parts_.theme.accentButtonStyle.applyTo(*confirm_);
    parts_.theme.simpleButtonStyle.applyTo(*cancel_);
    // `selected_` is read when the button is pressed, so the offer holds the ticks as they are
    // then. It is handed over before the dialog is closed, while its members are certain to exist.
    connect(confirm_, &QAbstractButton::clicked, this, [this] {
        parts_.sharing.insertItems({shareCode_.toStdString(), building_->id, selected_});
        DialogRoute::closeEnclosing(this);
    });
    connect(cancel_, &QAbstractButton::clicked, this,
            [this] { DialogRoute::closeEnclosing(this); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 0, 8, 8);
    // Only the cards scroll; the buttons sit outside the scroll area and stay in view.
    column->addWidget(clearScrollArea(list), 1);
    column->addLayout(buttons);
}

ShareItemItemSelectorDialog* ShareItemItemSelectorDialog::open(QWidget* from,
                                                               std::shared_ptr<Building> building,
                                                               SharingScreensParts parts) {
    auto* dialog = new ShareItemItemSelectorDialog(std::move(building), parts);
    const QSizeF size(400, 800);
    DialogRoute::open(from, new BaseDialogStructure(dialog,
                                                    {.title = QStringLiteral("انتخاب آیتم ها"),
                                                     .portraitSize = size,
                                                     .landscapeSize = size},
                                                    parts.theme));
    return dialog;
}

// Builds one card and records its header and section in `cards_` for the lookups below. The object
// names carry the ids, so region 7 becomes "region7" and item 12 "item12".
QWidget* ShareItemItemSelectorDialog::regionCard(const std::string& regionName,
                                                 std::int64_t regionId,
                                                 const std::vector<std::shared_ptr<Item>>& items) {
    const ThemeColors& theme = parts_.theme;
    QWidget* card = roundedPanel(theme.flowMenuColor, 10);
    card->setObjectName(QStringLiteral("region%1").arg(regionId));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(4, 4, 4, 4);
    auto* header = new QPushButton(QString::fromStdString(regionName));
    header->setObjectName(QStringLiteral("header"));
    header->setCursor(Qt::PointingHandCursor);
    header->setFlat(true);
    header->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-size: 17px; border: none; "
                                         "background: transparent; padding: 10px; }")
                              .arg(theme.textColor.name()));
    column->addWidget(header);

    auto* boxes = new QWidget;
    auto* rows = new QVBoxLayout(boxes);
    rows->setContentsMargins(12, 0, 12, 8);
    for (const auto& item : items) {
        auto* box = new QCheckBox(QString::fromStdString(item->name()));
        box->setObjectName(QStringLiteral("item%1").arg(item->id));
        // Compared by id, since the offer may hold another object for the same item. The state is
        // set before `toggled` is connected: otherwise restoring a tick would run `tick` and move
        // the item to the end. With 5, 3 picked and boxes made in the order 3, 5, the picks would
        // come out as 3, 5.
        box->setChecked(std::any_of(selected_.begin(), selected_.end(), [&item](const auto& each) {
            return each && each->id == item->id;
        }));
        // The handler holds its own reference to the item, which keeps it alive as long as the box
        // can be ticked.
        connect(box, &QCheckBox::toggled, this, [this, item](bool ticked) { tick(item, ticked); });
        rows->addWidget(box);
    }
    auto* section = new ExpandableSection(boxes, false);
    column->addWidget(section);
    cards_[regionId] = {header, section};
    connect(header, &QPushButton::clicked, section,
            [section] { section->setExpand(!section->expand()); });
    return card;
}

// Removes every entry with this id before adding, so an item is never listed twice, whichever
// object stood for it. From 3, 5, 8, unticking 5 leaves 3, 8; ticking it again gives 3, 8, 5.
void ShareItemItemSelectorDialog::tick(const std::shared_ptr<Item>& item, bool ticked) {
    const auto same = [&item](const auto& each) { return each && each->id == item->id; };
    selected_.erase(std::remove_if(selected_.begin(), selected_.end(), same), selected_.end());
    if (ticked) selected_.push_back(item);
}

QAbstractButton* ShareItemItemSelectorDialog::regionHeader(std::int64_t regionId) const {
    const auto card = cards_.find(regionId);
    return card == cards_.end() ? nullptr : card->second.first;
}

ExpandableSection* ShareItemItemSelectorDialog::regionSection(std::int64_t regionId) const {
    const auto card = cards_.find(regionId);
    return card == cards_.end() ? nullptr : card->second.second;
}

// Searches the dialog's whole widget tree for the name given in `regionCard`; the two patterns
// must change together.
QCheckBox* ShareItemItemSelectorDialog::itemBox(std::int64_t itemId) const {
    return findChild<QCheckBox*>(QStringLiteral("item%1").arg(itemId));
}

} // namespace halvoro
