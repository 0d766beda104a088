/*
 * Lists a building's items grouped by region and edits one item in a dialog. ItemPage builds a
 * section per region and an ItemView per item; a click leads to an ItemEditDialog, which checks
 * its name and region, sends them with the log flag and reports back. A true report rebuilds the
 * whole page, since a save may have moved the item to another region. LogSwitch is the two-button
 * control the dialog adds for item types that keep a log.
 */
#include "ui/management/ItemPage.h"

#include "core/model/building/Building.h"
#include "core/model/catalogue/ItemType.h"
#include "core/model/item/Item.h"
#include "core/model/layout/Region.h"
#include "core/services/session/BuildingEditService.h"
#include "ui/building/BuildingScreens.h"
#include "ui/building/ItemTiles.h"
#include "ui/shell/Contrast.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace halvoro::management {
namespace {

const QColor kCyan{0x00, 0xBC, 0xD4};
const QColor kGrey{0x9E, 0x9E, 0x9E};
// The toolkit's red one shade deeper, as the accent buttons take it: white reads on it.
const QColor kOffRed{0xD3, 0x2F, 0x2F};

// The text colour is worked out from the fill by inkOn(), so a new fill needs no matching ink
// chosen by hand.
QString positionStyle(const QColor& fill) {
    return QStringLiteral("QPushButton { background: %1; color: %2; border: none;"
                          " border-radius: 8px; padding: 4px; }")
        .arg(cssColor(fill), cssColor(inkOn(fill)));
}

} // namespace

// --- ItemView

ItemView::ItemView(std::shared_ptr<Item> item, const ManagementParts& parts,
                   std::function<void(std::shared_ptr<Item>)> onTap, QWidget* parent)
    : CardButton(parts.screens.colors, parent), item_(std::move(item)),
      name_(new FittedLabel(QString::fromStdString(item_->name()), 18,
                            parts.screens.colors.textColor)) {
    // The name was read once in the initialiser and the card has no way to read it again; a
    // changed item gets a new card from ItemPage::redraw().
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(2);
    auto* thumbnail = new ItemThumbnailView(item_, parts.screens.presenter);
    // The card takes the tap, not the tile inside it.
    thumbnail->setAttribute(Qt::WA_TransparentForMouseEvents);
    thumbnail->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    column->addWidget(thumbnail, 1);
    column->addWidget(name_);
    setAccessibleName(name_->text());
    connect(this, &QAbstractButton::clicked, this, [this, onTap = std::move(onTap)] {
        if (onTap) onTap(item_);
    });
}

// --- ItemPage

ItemPage::ItemPage(std::shared_ptr<Building> building, const ManagementParts& parts,
                   QWidget* parent)
    : SectionedPage(parent), building_(std::move(building)), parts_(parts) {
    redraw();
}

void ItemPage::redraw() {
    // Goes first, because the sections below are added at the end of the page; without it a second
    // call would list everything twice.
    clearSections();
    for (const auto& region : building_->regions) {
        if (!region) continue;
        auto* section = new SectionCard(QString::fromStdString(region->name), itemCardSide,
                                        parts_.screens.colors);
        // Goes through all the items for each region: 4 regions and 50 items make 200 tests. That
        // keeps the items in the building's order inside a section, and a region without items
        // still gets its header.
        for (const auto& item : building_->items())
            if (item && item->regionId == region->id)
                section->addCard(
                    new ItemView(item, parts_, [this](const std::shared_ptr<Item>& tapped) {
                        showItemEditDialog(tapped);
                    }));
        // The region's id is the key under which itemViews() finds the section later.
        addSection(region->id, section);
    }
}

std::vector<ItemView*> ItemPage::itemViews(std::int64_t regionId) const {
    // The pointers last only until the next redraw(), which deletes the sections together with
    // their cards.
    return cardsOf<ItemView>(regionId);
}

void ItemPage::showItemEditDialog(const std::shared_ptr<Item>& item) {
    const QPointer<ItemPage> self(this);
    DialogRoute::open(this, new ItemEditDialog(building_, item, parts_, [self](bool redraw) {
                          // Made anew later: the tap that opened the dialog came from a card.
                          if (redraw && self)
                              QMetaObject::invokeMethod(
                                  self,
                                  [self] {
                                      if (self) self->redraw();
                                  },
                                  Qt::QueuedConnection);
                      }));
}

// --- LogSwitch

LogSwitch::LogSwitch(bool active, QWidget* parent)
    : QWidget(parent), on_(new QPushButton(QStringLiteral("فعال"))), off_(new QPushButton),
      active_(active) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    on_->setFixedSize(70, 30);
    off_->setFixedSize(50, 30);
    off_->setIconSize(QSize(18, 18));
    // This button carries an icon and no text, so a screen reader needs the name set here.
    off_->setAccessibleName(QStringLiteral("×"));
    // The word is added first, so in the right-to-left dialog it stands to the right of the cross.
    for (QPushButton* position : {on_, off_}) {
        position->setCursor(Qt::PointingHandCursor);
        row->addWidget(position);
    }
    connect(on_, &QPushButton::clicked, this, [this] { choose(true); });
    connect(off_, &QPushButton::clicked, this, [this] { choose(false); });
    // Gives both buttons their first colours; they have no style before this call.
    choose(active);
}

// The buttons are not checkable, so the choice lives in active_ and shows only in the colours.
// choose(false) turns the word grey and the cross red; choosing the same position again changes
// nothing.
void LogSwitch::choose(bool active) {
    active_ = active;
    on_->setStyleSheet(positionStyle(active ? kCyan : kGrey));
    const QColor offFill = active ? kGrey : kOffRed;
    off_->setStyleSheet(positionStyle(offFill));
    // The cross in the ink of its position, as the other position's word.
    off_->setIcon(toolIcon(ToolIcons::close, inkOn(offFill), 18));
}

// --- ItemEditDialog

ItemEditDialog::ItemEditDialog(std::shared_ptr<Building> building, std::shared_ptr<Item> item,
                               const ManagementParts& parts, std::function<void(bool)> onResult)
    : EditDialog(QStringLiteral("ویرایش آیتم"), QSizeF(350, 320), parts, std::move(onResult)),
      building_(std::move(building)), item_(std::move(item)),
      // The stored name, not the board address the technical-name mode shows: saving a move
      // must not put the address in place of the item's name.
      name_(new FormField(QStringLiteral("نام آیتم"), QString::fromStdString(item_->storedName),
                          QStringLiteral("نام آیتم را وارد کنید"), parts.screens.colors)),
      regions_(new QComboBox), regionError_(new QLabel(QStringLiteral("ناحیه را انتخاب کنید"))) {
    const ThemeColors& colors = parts.screens.colors;
    form()->addWidget(name_);
    auto* caption = new QLabel(QStringLiteral("انتخاب ناحیه"));
    caption->setStyleSheet(
        QStringLiteral("color: %1; font-size: 13px;").arg(cssColor(colors.textColor)));
    form()->addWidget(caption);
    // The id travels with each entry as its data, so skipped null regions or two regions with
    // equal names cannot lead to the wrong id on saving.
    for (const auto& region : building_->regions)
        if (region) regions_->addItem(QString::fromStdString(region->name), qlonglong(region->id));
    // findData() gives -1 when the item's region is not in the building. The explicit -1 matters,
    // since a combo box selects its first entry by itself when it is filled, and the item would
    // then seem to belong there.
    regions_->setCurrentIndex(regions_->findData(qlonglong(item_->regionId)));
    regions_->setAccessibleName(caption->text());
    regions_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    regions_->setMinimumHeight(30);
    form()->addWidget(regions_);
    regionError_->setStyleSheet(
        QStringLiteral("color: %1; font-size: 12px;").arg(cssColor(colors.errorText)));
    // Shown only for an item left without a region: the form scrolls then rather than keep an
    // empty line in a short dialog.
    regionError_->hide();
    form()->addWidget(regionError_);
    // A new choice makes the message out of date, so it goes away without waiting for the next
    // save.
    connect(regions_, &QComboBox::currentIndexChanged, regionError_, &QLabel::hide);
    // An item may have no type; it is then treated like a type without a log and log_ stays null.
    const ItemType* type = item_->itemType();
    if (type && type->log == 1) {
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        auto* label = new QLabel(QStringLiteral("لاگ :"));
        QFont font = label->font();
        font.setPixelSize(15);
        label->setFont(font);
        label->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(colors.textColor)));
        row->addWidget(label);
        log_ = new LogSwitch(item_->logEnabled);
        row->addWidget(log_);
        row->addStretch(1);
        form()->addLayout(row);
    }
    form()->addStretch(1);
    addSaveButton(
        QStringLiteral("ذخیره آیتم"),
        [this] {
            // The name is checked before the && so that both checks run. With an empty name and no
            // region the user sees both messages after one press, not one after the other.
            const bool named = name_->validate();
            return validRegion() && named;
        },
        [this](std::function<void(bool)> answered) {
            // Runs only after validRegion() has passed, so currentData() holds a real id; with
            // nothing selected it would convert to 0. Without a switch the item's own log flag is
            // sent back as it is.
            parts_.edits.editItem(*building_, item_, name_->text().toStdString(),
                                  regions_->currentData().toLongLong(),
                                  log_ ? log_->active() : item_->logEnabled, std::move(answered));
        });
}

bool ItemEditDialog::validRegion() {
    // The index is -1 while nothing is selected, the state an item with an unlisted region starts
    // in.
    const bool chosen = regions_->currentIndex() >= 0;
    regionError_->setVisible(!chosen);
    return chosen;
}

} // namespace halvoro::management
