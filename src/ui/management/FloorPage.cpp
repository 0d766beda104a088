/*
 * Shows the floors of a building as cards and renames them through a dialog. A click on a
 * FloorView hands its floor to the page, which opens a FloorEditDialog; the dialog sends the new
 * name and reports back with a bool. On true the page lets its existing cards read their names
 * again. Page, cards and dialog share the same Floor objects, so no card has to be replaced after
 * a rename.
 */
#include "ui/management/FloorPage.h"

#include "core/model/building/Building.h"
#include "core/model/layout/Floor.h"
#include "core/services/session/BuildingEditService.h"
#include "ui/building/BuildingScreens.h"
#include "ui/building/FloorPicture.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/FittedLabel.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPointer>

namespace halvoro::management {

// --- FloorView

FloorView::FloorView(std::shared_ptr<Building> building, std::shared_ptr<Floor> floor,
                     const ManagementParts& parts,
                     std::function<void(std::shared_ptr<Floor>)> onTap, QWidget* parent)
    : CardButton(parts.screens.colors, parent), building_(std::move(building)),
      floor_(std::move(floor)), picture_(new PlanArea(noPlanImage(), 0, 0, false)),
      name_(new FittedLabel(QString::fromStdString(floor_->name), 18,
                            parts.screens.colors.textColor)) {
    // The picture is made at 0, 0 only because PlanArea needs a position; a floor has no marker to
    // show. Being not placeable, it also lets mouse presses through to the card.
    picture_->setMarkerShown(false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);
    // The stretch gives the picture the height that the name below leaves.
    column->addWidget(picture_, 1);
    column->addWidget(name_);
    setAccessibleName(name_->text());
    connect(this, &QAbstractButton::clicked, this, [this, onTap = std::move(onTap)] {
        if (onTap) onTap(floor_);
    });
    setBuildingBackground(parts);
}

void FloorView::redraw() {
    name_->setText(QString::fromStdString(floor_->name));
    setAccessibleName(name_->text());
}

// Runs once, from the constructor, so redraw() never loads the picture again. loaded_ turns true
// only in the callback; until then the no-plan picture stays and pictureLoaded() is false.
void FloorView::setBuildingBackground(const ManagementParts& parts) {
    loadFloorPicture(*building_, floor_.get(), parts.screens.backgrounds, this,
                     [this](QImage image) {
                         picture_->setImage(std::move(image));
                         loaded_ = true;
                     });
}

// --- FloorPage

FloorPage::FloorPage(std::shared_ptr<Building> building, const ManagementParts& parts,
                     QWidget* parent)
    : QWidget(parent), building_(std::move(building)), parts_(parts),
      section_(new SectionCard(QStringLiteral("طبقه ها"), planCardSide, parts.screens.colors)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(section_);
    getFloors();
}

void FloorPage::getFloors() {
    // Null entries get no card, so a card's index can differ from the floor's: for floors A, null,
    // C the second card shows C.
    for (const auto& floor : building_->floors)
        if (floor)
            section_->addCard(new FloorView(
                building_, floor, parts_,
                [this](const std::shared_ptr<Floor>& tapped) { showItemEditDialog(tapped); }));
}

std::vector<FloorView*> FloorPage::floorViews() const {
    std::vector<FloorView*> views;
    // The cast relies on section_ holding nothing but FloorView cards, which is what getFloors()
    // puts there. Another kind of card would need a check here.
    for (QWidget* card : section_->cards())
        views.push_back(static_cast<FloorView*>(card));
    return views;
}

// The floor must not be null: the dialog reads its name while it is being constructed.
void FloorPage::showItemEditDialog(const std::shared_ptr<Floor>& floor) {
    // The page can be replaced while the dialog is open, for instance when a refresh is answered,
    // so the result is dropped if the page is gone.
    const QPointer<FloorPage> self(this);
    DialogRoute::open(this, new FloorEditDialog(building_, floor, parts_, [self](bool redraw) {
                          if (redraw && self) self->redraw();
                      }));
}

// Updates the cards in place and deletes none, so it can run straight from the dialog's answer.
void FloorPage::redraw() {
    for (FloorView* view : floorViews())
        view->redraw();
}

// --- FloorEditDialog

FloorEditDialog::FloorEditDialog(std::shared_ptr<Building> building, std::shared_ptr<Floor> floor,
                                 const ManagementParts& parts, std::function<void(bool)> onResult)
    : EditDialog(QStringLiteral("ویرایش طبقه"), QSizeF(350, 200), parts, std::move(onResult)),
      building_(std::move(building)), floor_(std::move(floor)),
      name_(new FormField(QStringLiteral("نام طبقه"), QString::fromStdString(floor_->name),
                          QStringLiteral("نام طبقه را وارد کنید"), parts.screens.colors)) {
    form()->addWidget(name_);
    form()->addStretch(1);
    // The first function decides whether anything is sent, the second sends it. The save button
    // keeps waiting until answered is called, so renameFloor() gets it as its own callback.
    addSaveButton(
        QStringLiteral("ذخیره طبقه"), [this] { return name_->validate(); },
        [this](std::function<void(bool)> answered) {
            parts_.edits.renameFloor(*building_, floor_, name_->text().toStdString(),
                                     std::move(answered));
        });
}

} // namespace halvoro::management
