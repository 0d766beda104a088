/*
 * Shows a building's regions as cards grouped by floor and lets the user add, edit and delete
 * them. The page builds one section per floor; tapping a card or pressing a section's add button
 * opens the edit dialog, while a card's delete button asks for confirmation before sending the
 * request. Results reach the page as callbacks, and it answers a change by rebuilding its sections
 * from the shared building. Cards and dialog get their plan from one loader and show the no-plan
 * picture until it answers.
 */
#include "ui/management/RegionPage.h"

#include "core/model/building/Building.h"
#include "core/model/layout/Floor.h"
#include "core/model/layout/Region.h"
#include "core/services/session/BuildingEditService.h"
#include "core/support/Snackbar.h"
#include "ui/building/BuildingScreens.h"
#include "ui/building/FloorPicture.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/IconTextButton.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace halvoro::management {
namespace {

const QColor kRedAccentIcon{0xFF, 0x52, 0x52};

// Skips null entries, so the result is either the floor with that id or null when the building has
// none.
std::shared_ptr<Floor> floorWithId(const Building& building, std::int64_t floorId) {
    for (const auto& floor : building.floors)
        if (floor && floor->id == floorId) return floor;
    return nullptr;
}

// The floor's picture, or the no-plan picture for a floor the building does not have.
void loadPlanOf(const Building& building, std::int64_t floorId, const ManagementParts& parts,
                QObject* receiver, std::function<void(QImage)> shown) {
    const std::shared_ptr<Floor> floor = floorWithId(building, floorId);
    // Here `shown` runs before this function returns, so callers must already have built whatever
    // it touches.
    if (!floor) return shown(noPlanImage());
    loadFloorPicture(building, floor.get(), parts.screens.backgrounds, receiver, std::move(shown));
}

} // namespace

// --- RegionView

RegionView::RegionView(std::shared_ptr<Building> building, std::shared_ptr<Region> region,
                       const ManagementParts& parts,
                       std::function<void(std::shared_ptr<Region>)> onTap,
                       std::function<void()> onDeleted, QWidget* parent)
    : CardButton(parts.screens.colors, parent), building_(std::move(building)),
      region_(std::move(region)), parts_(parts), onDeleted_(std::move(onDeleted)),
      plan_(new PlanArea(noPlanImage(), region_->x, region_->y, false)), delete_(new QToolButton) {
    // The initializers read the position through region_ because the parameter has been moved
    // from; region_ must therefore stay declared ahead of plan_, and a card needs a non-null
    // region.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 4);
    column->setSpacing(4);
    column->addWidget(plan_, 1);
    auto* row = new QHBoxLayout;
    const QString name = QString::fromStdString(region_->name);
    row->addWidget(new FittedLabel(name, 18, parts.screens.colors.textColor), 1);
    delete_->setAutoRaise(true);
    delete_->setIcon(symbolIcon(Symbol::Delete, kRedAccentIcon, 26));
    delete_->setIconSize(QSize(26, 26));
    delete_->setCursor(Qt::PointingHandCursor);
    // The button shows only an icon, so this name is what a screen reader has to go by.
    delete_->setAccessibleName(QStringLiteral("حذف"));
    row->addWidget(delete_);
    // The label and the button were added to a row that had no widget yet; joining the column
    // makes them children of the card.
    column->addLayout(row);
    setAccessibleName(name);
    connect(this, &QAbstractButton::clicked, this, [this, onTap = std::move(onTap)] {
        if (onTap) onTap(region_);
    });
    // The button takes its own mouse presses, so deleting does not also count as a tap on the
    // card.
    connect(delete_, &QToolButton::clicked, this, &RegionView::confirmDeletion);
    // Kept last because the answer can come at once. loaded_ means that the loader has answered,
    // which includes the no-plan picture for a floor that was not found.
    loadPlanOf(*building_, region_->floorId, parts_, this, [this](QImage image) {
        plan_->setImage(std::move(image));
        loaded_ = true;
    });
}

void RegionView::confirmDeletion() {
    // A redraw can delete the card while the question is open; a confirmation that comes after
    // that is dropped.
    const QPointer<RegionView> self(this);
    DialogRoute::open(this, new ConfirmationDialog(
                                QStringLiteral("آیا از حذف این ناحیه اطمینان دارید؟"),
                                [self](bool confirmed) {
                                    if (confirmed && self) self->destroy();
                                },
                                parts_.screens.texts, parts_.screens.colors));
}

void RegionView::destroy() {
    // The answer's callback holds this by reference instead of going through the card, so the
    // snackbar must live until the answer is handled.
    const Snackbar& snackbar = parts_.screens.snackbar;
    // The tab may be made anew before the answer: the deletion callback outlives the card.
    parts_.edits.destroyRegion(
        building_, region_,
        [onDeleted = onDeleted_, &snackbar](BuildingEditService::Removal removal) {
            // Only a completed removal leads to a redraw; a region that still holds items keeps
            // its card and the user is told why.
            if (removal == BuildingEditService::Removal::removed && onDeleted) onDeleted();
            if (removal == BuildingEditService::Removal::holdsItems)
                snackbar.displaySnackbar(
                    "", "در این ناحیه تعدادی آیتم وجود دارد، ابتدا آیتم ها را به ناحیه های "
                        "دیگر انتقال دهید سپس این ناحیه را حذف نمایید.");
        });
}

// --- RegionPage

RegionPage::RegionPage(std::shared_ptr<Building> building, const ManagementParts& parts,
                       QWidget* parent)
    : SectionedPage(parent), building_(std::move(building)), parts_(parts) {
    redraw();
}

// Builds the tab from building_ as it stands now. Pointers obtained earlier from regionViews or
// addButton must not be used afterwards.
void RegionPage::redraw() {
    clearSections();
    // The deletion callback below can run after the page is gone, since a request outlives its
    // card, so it checks this pointer first.
    const QPointer<RegionPage> self(this);
    for (const auto& floor : building_->floors) {
        if (!floor) continue;
        const std::int64_t floorId = floor->id;
        auto* add = new IconTextButton(QStringLiteral("افزودن ناحیه"));
        // addButton finds the button by this name. Every section uses the same one, which works
        // because the search stays within a single section.
        add->setObjectName(QStringLiteral("addRegion"));
        parts_.screens.colors.infoButtonStyle.applyTo(*add);
        add->setIcon(symbolIcon(Symbol::Add, parts_.screens.colors.infoButtonStyle.foreground, 18));
        add->setCursor(Qt::PointingHandCursor);
        connect(add, &QPushButton::clicked, this, [this, floorId] { showRegionDialog(floorId); });
        auto* section = new SectionCard(QString::fromStdString(floor->name), planCardSide,
                                        parts_.screens.colors, add);
        // A region appears only under the floor whose id it carries: with floors 1 and 2, a region
        // with floorId 3 gets no card.
        for (const auto& region : building_->regions)
            if (region && region->floorId == floorId)
                section->addCard(new RegionView(
                    building_, region, parts_,
                    [this, floorId](const std::shared_ptr<Region>& tapped) {
                        showRegionDialog(floorId, tapped);
                    },
                    [self] {
                        if (self) self->redrawLater();
                    }));
        // A floor without regions still gets its section, so its add button can be reached.
        addSection(floorId, section);
    }
}

// The queued call is bound to the page, so Qt discards it if the page is destroyed first.
void RegionPage::redrawLater() {
    // The request may come from a card of the tab, which the redraw deletes.
    QMetaObject::invokeMethod(this, &RegionPage::redraw, Qt::QueuedConnection);
}

// The unchecked cast in cardsOf holds because redraw puts nothing but RegionView cards into the
// sections. An unlisted floor gives an empty vector.
std::vector<RegionView*> RegionPage::regionViews(std::int64_t floorId) const {
    return cardsOf<RegionView>(floorId);
}

QPushButton* RegionPage::addButton(std::int64_t floorId) const {
    const SectionCard* section = sectionOf(floorId);
    return section ? section->findChild<QPushButton*>(QStringLiteral("addRegion")) : nullptr;
}

// Both callbacks guard against the page being gone by the time the dialog reports; a false result
// leaves the tab as it is.
void RegionPage::showRegionDialog(std::int64_t floorId, const std::shared_ptr<Region>& region) {
    const QPointer<RegionPage> self(this);
    DialogRoute::open(this, new RegionEditDialog(
                                building_, region, floorId, parts_,
                                [self](bool redraw) {
                                    if (redraw && self) self->redrawLater();
                                },
                                [self] {
                                    if (self) Q_EMIT self->refreshWanted();
                                }));
}

// --- RegionEditDialog

RegionEditDialog::RegionEditDialog(std::shared_ptr<Building> building,
                                   std::shared_ptr<Region> region, std::int64_t floorId,
                                   const ManagementParts& parts, std::function<void(bool)> onResult,
                                   std::function<void()> onUnreadCreation)
    : EditDialog(QStringLiteral("ویرایش ناحیه"), QSizeF(400, 400), parts, std::move(onResult)),
      building_(std::move(building)), region_(std::move(region)), floorId_(floorId),
      onUnreadCreation_(std::move(onUnreadCreation)),
      name_(new FormField(QStringLiteral("نام ناحیه"),
                          region_ ? QString::fromStdString(region_->name) : QString(),
                          QStringLiteral("نام ناحیه را وارد کنید"), parts.screens.colors)),
      plan_(new PlanArea(noPlanImage(), region_ ? region_->x : 0, region_ ? region_->y : 0, true)) {
    form()->addWidget(name_);
    form()->addWidget(plan_, 1);
    addSaveButton(
        QStringLiteral("ذخیره ناحیه"), [this] { return name_->validate(); },
        [this](std::function<void(bool)> answered) { send(std::move(answered)); });
    // Called once plan_ exists, because the loader may answer immediately.
    setRegionBackground();
}

// Goes by floorId_ and not by the region's own floor, since a new region has no record yet.
void RegionEditDialog::setRegionBackground() {
    loadPlanOf(*building_, floorId_, parts_, this, [this](QImage image) {
        plan_->setImage(std::move(image));
        loaded_ = true;
    });
}

// Stores the existing region, or creates one when region_ is null. The name and the marker's place
// are read at this moment, and `answered` is passed on in both branches because the base dialog
// waits for it.
void RegionEditDialog::send(std::function<void(bool)> answered) {
    const std::string name = name_->text().toStdString();
    if (region_) {
        parts_.edits.storeRegion(*building_, region_, name, plan_->x(), plan_->y(),
                                 std::move(answered));
        return;
    }
    // The callback copies onUnreadCreation_ so that it does not reach back into the dialog.
    parts_.edits.createRegion(building_, floorId_, name, plan_->x(), plan_->y(),
                              [answered = std::move(answered), unread = onUnreadCreation_](
                                  bool accepted, const std::shared_ptr<Region>& created) {
                                  // An accepted creation without a record calls both callbacks,
                                  // `unread` first, so the page asks for a refresh before the
                                  // dialog's result is reported. A refusal calls only `answered`,
                                  // with false.
                                  if (accepted && !created && unread) unread();
                                  answered(accepted);
                              });
}

} // namespace halvoro::management
