/*
 * Shows the sharing records and the pending offer of the selected building, and starts the dialogs
 * that change them. The two scroll areas last as long as the dialog, while their contents are
 * built anew by each `redraw`, which looks the building up once and hands it to both page
 * builders. Handlers therefore keep ids, copies or weak references instead of references into the
 * model, which may have changed by the time a button is pressed. Removals go to the sharing
 * controller, and its change signal brings the lists up to date.
 */
#include "ui/maintenance/sharing/SharedItemsDialog.h"

#include "core/model/building/Building.h"
#include "core/model/building/BuildingController.h"
#include "core/model/building/SharedItem.h"
#include "core/model/item/Item.h"
#include "core/model/layout/Region.h"
#include "core/model/session/Auth.h"
#include "core/services/sharing/ItemShareController.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/maintenance/sharing/ShareItemAddDialog.h"
#include "ui/maintenance/sharing/ShareItemDialog.h"
#include "ui/maintenance/sharing/ShareItemItemSelectorDialog.h"
#include "ui/maintenance/sharing/SharingWidgets.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/RoundedPanel.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {

// The scroll areas start with empty placeholder widgets, which the `redraw` at the end replaces
// before the constructor returns.
SharedItemsDialog::SharedItemsDialog(SharingScreensParts parts)
    : parts_(parts), tabs_(new QTabBar), pages_(new QStackedWidget),
      received_(clearScrollArea(new QWidget)), shared_(clearScrollArea(new QWidget)) {
    tabs_->addTab(QStringLiteral("دریافت شده"));
    tabs_->addTab(QStringLiteral("به اشتراک گذاشته شده"));
    tabs_->setExpanding(true);
    tabs_->setDrawBase(false);
    received_->setObjectName(QStringLiteral("receivedTab"));
    shared_->setObjectName(QStringLiteral("sharedTab"));
    // The pages go in the same order as the tabs, because the tab's index is used directly as the
    // page's index. The `Tab` values 0 and 1 rely on this order too.
    pages_->addWidget(received_);
    pages_->addWidget(shared_);
    connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 0, 8, 8);
    column->addWidget(tabs_);
    column->addWidget(pages_, 1);
    connect(&parts_.sharing, &ChangeNotifier::changed, this, &SharedItemsDialog::redraw);
    connect(&parts_.auth, &Auth::accountReplaced, this, &SharedItemsDialog::redraw);
    // The `redrawn` of this first pass reaches no outside listener, as nobody can have connected
    // to the dialog yet.
    redraw();
}

SharedItemsDialog* SharedItemsDialog::open(QWidget* from, SharingScreensParts parts) {
    auto* dialog = new SharedItemsDialog(parts);
    DialogRoute::open(from,
                      new BaseDialogStructure(
                          dialog, {.title = uiText(AppLocalizations(parts.language).sharedItems())},
                          parts.theme));
    return dialog;
}

std::shared_ptr<Building> SharedItemsDialog::building() const {
    // Not the controller's own lookup, which throws: a new account without the building (it was
    // removed, or another account signed in) leaves this dialog empty.
    return parts_.auth.findBuilding(parts_.buildings.selectedBuildingId);
}

// Both pages are built from one lookup, so they cannot show different buildings. Widgets of the
// previous pages must not be used after this; `redrawn` tells when the new ones can be looked up.
void SharedItemsDialog::redraw() {
    const std::shared_ptr<Building> shown = building();
    setClearContent(*received_, receivedWidget(shown));
    setClearContent(*shared_, sharedWidget(shown));
    Q_EMIT redrawn();
}

// Without a building the page holds nothing but the stretch, so there is no tile to receive items
// into.
QWidget* SharedItemsDialog::receivedWidget(const std::shared_ptr<Building>& building) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    if (building) {
        for (const auto& record : building->sharedItems)
            if (record) column->addWidget(sharedItemView(*record, *building));
        // The tile holds the building weakly, so that a page still on screen does not keep a
        // replaced building alive. If it is gone when the tile is pressed, nothing opens.
        QPushButton* receive = sharingAddTile(
            QStringLiteral("دریافت"), parts_.theme, [this, target = std::weak_ptr(building)] {
                if (const auto destination = target.lock())
                    ShareItemAddDialog::open(this, destination, parts_);
            });
        receive->setObjectName(QStringLiteral("receive"));
        column->addWidget(receive);
    }
    column->addStretch(1);
    return page;
}

// Lists the shared-out records first, then the pending offer. With an offer the page ends in the
// remove and edit buttons; without one it ends in a single tile that starts an offer.
QWidget* SharedItemsDialog::sharedWidget(const std::shared_ptr<Building>& building) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    if (!building) {
        column->addStretch(1);
        return page;
    }
    for (const auto& record : building->sharedOutItems)
        if (record) column->addWidget(sharedItemView(*record, *building));
    // The offer found here is used only while the page is built. The remove handler, which runs
    // later from the event queue, keeps the building's id by value instead, so it depends on
    // neither the offer nor the building still being there.
    const auto& offers = parts_.sharing.offers;
    const auto offer = std::find_if(offers.begin(), offers.end(), [&building](const auto& each) {
        return each.buildingId == building->id;
    });
    // Shared by the edit button and the share tile: the selector itself finds out whether there is
    // an offer to start from. The weak reference makes a press do nothing once the building is
    // gone.
    const auto openSelector = [this, target = std::weak_ptr(building)] {
        if (const auto offering = target.lock())
            ShareItemItemSelectorDialog::open(this, offering, parts_);
    };
    if (offer != offers.end()) column->addWidget(pendingOfferCard(*offer, *building));
    column->addSpacing(16);
    if (offer != offers.end()) {
        auto* buttons = new QHBoxLayout;
        auto* remove = new QPushButton(QStringLiteral("حذف اشتراک گذاری"));
        remove->setObjectName(QStringLiteral("removeSharing"));
        parts_.theme.deleteButtonStyle.applyTo(*remove);
        // After the press has been handled: the redraw that follows deletes this button.
        connect(
            remove, &QPushButton::clicked, this,
            [this, id = building->id] { parts_.sharing.removeItems(id); }, Qt::QueuedConnection);
        auto* edit = new QPushButton(QStringLiteral("ویرایش آیتم ها"));
        edit->setObjectName(QStringLiteral("editItems"));
        parts_.theme.simpleButtonStyle.applyTo(*edit);
        connect(edit, &QPushButton::clicked, this, openSelector);
        for (QPushButton* button : {remove, edit}) {
            button->setCursor(Qt::PointingHandCursor);
            buttons->addWidget(button, 1);
        }
        column->addLayout(buttons);
    } else {
        QPushButton* share =
            sharingAddTile(QStringLiteral("به اشتراک گذاری"), parts_.theme, openSelector);
        share->setObjectName(QStringLiteral("share"));
        column->addWidget(share);
    }
    column->addStretch(1);
    return page;
}

// Used for the rows of both tabs. The thumbnail comes from the item this building has under the
// record's item id; when it has none, the row keeps an empty space of the same size.
QWidget* SharedItemsDialog::sharedItemView(const SharedItem& record, const Building& building) {
    const ThemeColors& theme = parts_.theme;
    // Only the record's id is kept, because the record may be replaced while the row is shown.
    QToolButton* remove = symbolButton(Symbol::Delete, theme.textColor, 26,
                                       [this, id = record.id] { confirmDelete(id); });
    remove->setObjectName(QStringLiteral("deleteShare%1").arg(record.id));
    QWidget* row = sharingRow(sharingThumbnail(building.findItem(record.itemId), parts_.presenter),
                              QString::fromStdString(record.name),
                              QString::fromStdString(record.srcBuildingName), remove, theme);
    row->setObjectName(QStringLiteral("share%1").arg(record.id));
    return row;
}

// Draws the offer from the given references but keeps neither: the buttons hold a copy of the code
// and the building's id.
QWidget* SharedItemsDialog::pendingOfferCard(const ShareOffer& offer, const Building& building) {
    const ThemeColors& theme = parts_.theme;
    QWidget* card = roundedPanel(theme.flowMenuColor, 12);
    card->setObjectName(QStringLiteral("pendingOffer"));
    auto* column = new QVBoxLayout(card);
    column->addWidget(sharingLabel(QStringLiteral("در انتظار تایید"), theme, 16));

    QWidget* codeCard = roundedPanel(theme.dialogBackground, 10);
    auto* codeRow = new QHBoxLayout(codeCard);
    const QString code = QString::fromStdString(offer.code);
    // The code's digits stay one left-to-right run after the Persian words.
    QLabel* codeController =
        sharingLabel(QStringLiteral(" کد اشتراک : ") + inOwnDirection(code), theme, 16);
    codeController->setObjectName(QStringLiteral("shareCode"));
    codeRow->addWidget(codeController, 1);
    // Copies the code as it was when the card was drawn, the same text the label beside it shows.
    QToolButton* copy = symbolButton(Symbol::Copy, theme.textColor, 24,
                                     [this, code] { copyShareCode(code, parts_); });
    copy->setObjectName(QStringLiteral("copyCode"));
    codeRow->addWidget(copy);
    // Passes the id alone; the QR dialog looks up the offer's code for itself when it opens.
    QToolButton* qr = symbolButton(Symbol::QrCode, theme.textColor, 24, [this, id = building.id] {
        ShareItemDialog::open(this, id, parts_);
    });
    qr->setObjectName(QStringLiteral("showQr"));
    codeRow->addWidget(qr);
    column->addWidget(codeCard);

    for (const auto& offered : offer.items) {
        if (!offered) continue;
        // The building's own record draws the thumbnail; the offer keeps what was picked.
        const auto own = building.findItem(offered->id);
        // The region follows the building's own record while there is one, and otherwise the
        // region id the item had when picked. If item 12 was picked in region 2 and the building's
        // record now lies in region 5, region 5 is named; if the building no longer has the item,
        // region 2 is. With neither found, the subtitle is empty.
        const auto region = own ? own->getRegion() : building.findRegion(offered->regionId);
        // The title is the name held in the offer, even where the building's record differs. There
        // is no trailing button, since single items are taken out through the selector.
        QWidget* row = sharingRow(
            sharingThumbnail(own, parts_.presenter), QString::fromStdString(offered->name()),
            region ? QString::fromStdString(region->name) : QString(), nullptr, theme);
        row->setObjectName(QStringLiteral("offered%1").arg(offered->id));
        column->addWidget(row);
    }
    return card;
}

// Asks first and sends the request only on a yes. The row is not removed here: it stays until a
// redraw finds the record gone. The answer comes later, when this dialog may already have been
// destroyed; the `QPointer` is then null and the answer is dropped.
void SharedItemsDialog::confirmDelete(std::int64_t shareId) {
    DialogRoute::open(this, new ConfirmationDialog(
                                QStringLiteral("آیا از حذف اطمینان دارید؟"),
                                [self = QPointer<SharedItemsDialog>(this), shareId](bool yes) {
                                    if (yes && self)
                                        self->parts_.sharing.sendRemoveRequest(shareId);
                                },
                                AppLocalizations(parts_.language), parts_.theme));
}

} // namespace halvoro
