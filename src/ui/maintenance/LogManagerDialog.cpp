/*
 * Builds a dialog that lists a building's items with log tags, grouped into one folding card per
 * region. The constructor walks the regions once; regionCard makes a header and a hidden block of
 * rows, and itemRow makes the button that opens a LogDialog for its item. The cards_ list
 * remembers the header and row block of each card as plain pointers, which the lookups by region
 * id read; the widgets themselves belong to the dialog's widget tree. The presenter and theme are
 * held by reference, so both must outlive the dialog.
 */
#include "ui/maintenance/LogManagerDialog.h"

#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/layout/Region.h"
#include "ui/building/ItemPresenter.h"
#include "ui/maintenance/LogDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/LineStart.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/RoundedPanel.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvoro {
namespace {

// Portrait and landscape get the same size, so turning the screen does not ask for another layout.
BaseDialogStructure::Options logManagerFrame() {
    BaseDialogStructure::Options options;
    // Its title has no other language.
    options.title = QStringLiteral("مدیریت گزارشات");
    const QSizeF size(LogManagerDialog::kWidth, LogManagerDialog::kHeight);
    options.portraitSize = size;
    options.landscapeSize = size;
    return options;
}

constexpr int kLogManagerHeaderIcon = 24;

} // namespace

LogManagerDialog::LogManagerDialog(std::shared_ptr<Building> building, LogManagerParts parts)
    : BaseDialogStructure(new QWidget, logManagerFrame(), parts.theme),
      building_(std::move(building)), parts_(parts) {
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(8, 0, 8, 8);
    column->setSpacing(8);
    // A null building is accepted and leaves the dialog with no cards.
    if (building_) {
        for (const auto& region : building_->regions) {
            if (!region) continue;
            // The whole item list is scanned again for each region, which keeps the building's
            // item order inside a card. An item whose region id matches none of the regions
            // appears nowhere.
            std::vector<std::shared_ptr<Item>> logged;
            for (const auto& item : building_->items())
                if (item && item->regionId == region->id && !item->logTags().empty())
                    logged.push_back(item);
            if (logged.empty()) continue;
            // regionCard fills in the header and row pointers through the reference, so the card
            // may be stored only after that call.
            RegionCard card{.regionId = region->id};
            column->addWidget(regionCard(QString::fromStdString(region->name), logged, card));
            cards_.push_back(card);
        }
    }
    // Takes up the spare height, so a few closed cards stay together at the top instead of
    // spreading out.
    column->addStretch(1);
    auto* body = new QVBoxLayout(content());
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(clearScrollArea(list));
}

LogManagerDialog* LogManagerDialog::open(QWidget* from, std::shared_ptr<Building> building,
                                         LogManagerParts parts) {
    auto* dialog = new LogManagerDialog(std::move(building), parts);
    DialogRoute::open(from, dialog);
    return dialog;
}

// Returns the finished panel and writes its header and row block into `card`; the region id in it
// is set by the caller.
QWidget* LogManagerDialog::regionCard(const QString& name,
                                      const std::vector<std::shared_ptr<Item>>& items,
                                      RegionCard& card) {
    const ThemeColors& theme = parts_.theme;
    QWidget* panel = roundedPanel(theme.fieldBackground, 10);
    panel->setObjectName(QStringLiteral("logRegionCard"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(0);

    auto* header = new QToolButton;
    header->setObjectName(QStringLiteral("logRegionHeader"));
    header->setCheckable(true);
    header->setAutoRaise(true);
    // A tool button keeps to its size hint by default; expanding makes the whole width of the card
    // tappable.
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The button's own size hint comes from its empty text and icon and does not count the layout
    // placed inside it, so the height has to be given.
    header->setMinimumHeight(44);
    auto* line = new QHBoxLayout(header);
    line->setContentsMargins(8, 4, 8, 4);
    auto* title = new QLabel(name);
    title->setStyleSheet(QStringLiteral("color: %1; font-weight: bold; font-size: 15px;")
                             .arg(cssColor(theme.textColor)));
    // A name in Latin letters still starts where the dialog's lines start.
    title->setAlignment(lineStart(*title));
    line->addWidget(title, 1);
    // The arrow points where the card goes next.
    const QColor ink = theme.textColor;
    // The colour is captured by value because this lambda is copied into the connection below and
    // runs long after this method has returned.
    const auto arrow = [ink](bool open) {
        return symbolIcon(open ? Symbol::ArrowUp : Symbol::ArrowDown, ink, kLogManagerHeaderIcon)
            .pixmap(kLogManagerHeaderIcon, kLogManagerHeaderIcon);
    };
    auto* fold = new QLabel;
    // The closed arrow is set by hand, as `toggled` fires only on a change. It must agree with the
    // unchecked header and with the rows hidden below.
    fold->setPixmap(arrow(false));
    line->addWidget(fold);
    column->addWidget(header);

    auto* rows = new QWidget;
    rows->setObjectName(QStringLiteral("logRegionRows"));
    auto* rowColumn = new QVBoxLayout(rows);
    rowColumn->setContentsMargins(0, 4, 0, 0);
    rowColumn->setSpacing(2);
    for (const auto& item : items)
        rowColumn->addWidget(itemRow(item));
    rows->hide();
    column->addWidget(rows);

    // Visibility and arrow both follow the checked state, so setting the header checked from code
    // folds the card just as a tap does.
    connect(header, &QToolButton::toggled, this, [rows, fold, arrow](bool open) {
        rows->setVisible(open);
        fold->setPixmap(arrow(open));
    });
    card.header = header;
    card.rows = rows;
    return panel;
}

// The item must not be null; the constructor filters out null items before they get here.
QAbstractButton* LogManagerDialog::itemRow(const std::shared_ptr<Item>& item) {
    const ThemeColors& theme = parts_.theme;
    auto* row = new QPushButton;
    row->setObjectName(QStringLiteral("logItemRow"));
    // Lets code that holds just the button tell which item it stands for.
    row->setProperty("itemId", QVariant::fromValue<qlonglong>(item->id));
    // As with the region header, the button does not size itself by its inner layout, so the
    // height is fixed from below here.
    row->setMinimumHeight(kRowHeight);
    row->setFlat(true);
    row->setStyleSheet(QStringLiteral("QPushButton#logItemRow { border: none; text-align: left; }"
                                      "QPushButton#logItemRow:hover { background: %1; }")
                           .arg(cssColor(theme.textColor36)));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(8, 4, 8, 4);
    line->setSpacing(10);
    QWidget* thumbnail = parts_.presenter.makeThumbnail(*item);
    thumbnail->setFixedSize(kThumbnailSide, kThumbnailSide);
    // The picture and the name lie on top of the button; letting mouse events through makes a
    // press on them count as a press on the row.
    thumbnail->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(thumbnail);
    auto* name = new QLabel(QString::fromStdString(item->name()));
    name->setObjectName(QStringLiteral("logItemName"));
    name->setStyleSheet(
        QStringLiteral("color: %1; font-size: 14px;").arg(cssColor(theme.textColor)));
    name->setAlignment(lineStart(*name));
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(name, 1);
    // The row holds the item: its thumbnail draws it for as long as the row lives, whatever
    // becomes of the building's list meanwhile.
    connect(row, &QPushButton::clicked, this, [this, item] {
        // The theme and language are read from parts_ at the click, not when the row is made, so
        // the referenced theme must still exist then.
        DialogRoute::open(this, new LogDialog(item, parts_.theme, parts_.language));
    });
    return row;
}

std::vector<std::int64_t> LogManagerDialog::regionIds() const {
    std::vector<std::int64_t> ids;
    for (const RegionCard& card : cards_)
        ids.push_back(card.regionId);
    return ids;
}

// Region ids are compared one by one and the first match wins.
QAbstractButton* LogManagerDialog::regionHeader(std::int64_t regionId) const {
    for (const RegionCard& card : cards_)
        if (card.regionId == regionId) return card.header;
    return nullptr;
}

std::vector<QAbstractButton*> LogManagerDialog::itemRows(std::int64_t regionId) const {
    for (const RegionCard& card : cards_)
        if (card.regionId == regionId) {
            // The rows are direct children of the block, added in item order, and that is the
            // order found here. The name must match the one itemRow sets; folded rows are found as
            // well, since hiding does not remove them.
            const auto rows = card.rows->findChildren<QAbstractButton*>(
                QStringLiteral("logItemRow"), Qt::FindDirectChildrenOnly);
            return {rows.begin(), rows.end()};
        }
    return {};
}

} // namespace halvoro
