#pragma once

#include "ui/management/ManagementWidgets.h"

#include <QImage>

#include <functional>
#include <memory>
#include <vector>

namespace halvoro {

class Building;
class FittedLabel;
class Floor;

namespace management {

// The card of one floor: its plan picture (the no-plan picture until the floor's own is loaded,
// once, when the card is made) over its name.
class FloorView : public CardButton {
    Q_OBJECT
public:
    FloorView(std::shared_ptr<Building> building, std::shared_ptr<Floor> floor,
              const ManagementParts& parts, std::function<void(std::shared_ptr<Floor>)> onTap,
              QWidget* parent = nullptr);

    std::shared_ptr<Floor> floor() const { return floor_; }
    PlanArea* picture() const { return picture_; }
    FittedLabel* nameLabel() const { return name_; }
    bool pictureLoaded() const { return loaded_; }
    // Shows the floor's name as it is now; the picture stays.
    void redraw();

private:
    void setBuildingBackground(const ManagementParts& parts);

    std::shared_ptr<Building> building_;
    std::shared_ptr<Floor> floor_;
    PlanArea* picture_;
    FittedLabel* name_;
    bool loaded_ = false;
};

// The floor tab: one card headed "طبقه ها" with a card per floor, in the building's order. A
// card opens the floor's edit dialog; the tab redraws when the dialog asks it to.
class FloorPage : public QWidget {
    Q_OBJECT
public:
    FloorPage(std::shared_ptr<Building> building, const ManagementParts& parts,
              QWidget* parent = nullptr);

    SectionCard* section() const { return section_; }
    std::vector<FloorView*> floorViews() const;
    void showItemEditDialog(const std::shared_ptr<Floor>& floor);
    void redraw();

private:
    void getFloors();

    std::shared_ptr<Building> building_;
    const ManagementParts parts_;
    SectionCard* section_;
};

// Renames a floor (min(W, 350) × min(H, 200)): the name field and "ذخیره طبقه". The floor takes
// the name only once the server said "ok"; the dialog then closes.
class FloorEditDialog : public EditDialog {
    Q_OBJECT
public:
    FloorEditDialog(std::shared_ptr<Building> building, std::shared_ptr<Floor> floor,
                    const ManagementParts& parts, std::function<void(bool)> onResult);

    FormField* nameField() const { return name_; }

private:
    std::shared_ptr<Building> building_;
    std::shared_ptr<Floor> floor_;
    FormField* name_;
};

} // namespace management
} // namespace halvoro
