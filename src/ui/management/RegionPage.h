#pragma once

#include "ui/management/ManagementWidgets.h"

#include <QImage>

#include <functional>
#include <memory>
#include <vector>

class QPushButton;
class QToolButton;

namespace halvoro {

class Building;
class FittedLabel;
class Floor;
class Region;

namespace management {

// The card of one region: its floor's plan with the region's marker (the no-plan picture until
// the floor's own is loaded, once, when the card is made), over its name and a red delete
// button.
class RegionView : public CardButton {
    Q_OBJECT
public:
    RegionView(std::shared_ptr<Building> building, std::shared_ptr<Region> region,
               const ManagementParts& parts, std::function<void(std::shared_ptr<Region>)> onTap,
               std::function<void()> onDeleted, QWidget* parent = nullptr);

    std::shared_ptr<Region> region() const { return region_; }
    PlanArea* plan() const { return plan_; }
    QToolButton* deleteButton() const { return delete_; }
    bool pictureLoaded() const { return loaded_; }

private:
    void confirmDeletion();
    void destroy();

    std::shared_ptr<Building> building_;
    std::shared_ptr<Region> region_;
    const ManagementParts parts_;
    std::function<void()> onDeleted_;
    PlanArea* plan_;
    QToolButton* delete_;
    bool loaded_ = false;
};

// The region tab: a card per floor of the building, in its order, headed by the floor's name
// with "افزودن ناحیه", holding the cards of the floor's regions. A card opens the region's
// dialog, the add button the dialog of a new region on that floor; the tab is made anew when
// a dialog reports true or a region was deleted.
class RegionPage : public SectionedPage {
    Q_OBJECT
public:
    RegionPage(std::shared_ptr<Building> building, const ManagementParts& parts,
               QWidget* parent = nullptr);

    std::vector<RegionView*> regionViews(std::int64_t floorId) const;
    QPushButton* addButton(std::int64_t floorId) const;
    // `region` null: a new region of the floor.
    void showRegionDialog(std::int64_t floorId, const std::shared_ptr<Region>& region = nullptr);
    void redraw();

Q_SIGNALS:
    // The server made a region but did not answer its record: the account is to be fetched.
    void refreshWanted();

private:
    void redrawLater();

    std::shared_ptr<Building> building_;
    const ManagementParts parts_;
};

// Edits a region (min(W, 400) × min(H, 400)): its name, and its place on the floor's plan,
// where a press puts the marker's corner; "ذخیره ناحیه" sends both. Without a region it makes
// one on the floor, starting with no name at the plan's top-left corner. The record changes only
// once the server said "ok".
class RegionEditDialog : public EditDialog {
    Q_OBJECT
public:
    // `onCreated` hears of a region the server made without answering its record.
    RegionEditDialog(std::shared_ptr<Building> building, std::shared_ptr<Region> region,
                     std::int64_t floorId, const ManagementParts& parts,
                     std::function<void(bool)> onResult,
                     std::function<void()> onUnreadCreation = {});

    FormField* nameField() const { return name_; }
    PlanArea* plan() const { return plan_; }
    bool pictureLoaded() const { return loaded_; }

private:
    void setRegionBackground();
    void send(std::function<void(bool)> answered);

    std::shared_ptr<Building> building_;
    std::shared_ptr<Region> region_;
    std::int64_t floorId_;
    std::function<void()> onUnreadCreation_;
    FormField* name_;
    PlanArea* plan_;
    bool loaded_ = false;
};

} // namespace management
} // namespace halvoro
