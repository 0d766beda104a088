#pragma once

#include "ui/management/ManagementWidgets.h"

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QPushButton;

namespace halvoro {

class Building;
class FittedLabel;
class Item;
class Region;

namespace management {

// The card of one item: its thumbnail over its displayed name.
class ItemView : public CardButton {
    Q_OBJECT
public:
    ItemView(std::shared_ptr<Item> item, const ManagementParts& parts,
             std::function<void(std::shared_ptr<Item>)> onTap, QWidget* parent = nullptr);

    std::shared_ptr<Item> item() const { return item_; }
    FittedLabel* nameLabel() const { return name_; }

private:
    std::shared_ptr<Item> item_;
    FittedLabel* name_;
};

// The item tab: a card per region of the building (every floor, the building's order) headed
// by the region's name, holding the cards of its items. Items of no region of the building are
// not listed. A card opens the item's edit dialog; the tab is made anew when it reports true.
class ItemPage : public SectionedPage {
    Q_OBJECT
public:
    ItemPage(std::shared_ptr<Building> building, const ManagementParts& parts,
             QWidget* parent = nullptr);

    // The cards under the region's header; empty for a region that is not listed.
    std::vector<ItemView*> itemViews(std::int64_t regionId) const;
    void showItemEditDialog(const std::shared_ptr<Item>& item);
    void redraw();

private:
    std::shared_ptr<Building> building_;
    const ManagementParts parts_;
};

// The log switch of the item dialog: "فعال" (70 wide, cyan when chosen) and a cross (50 wide,
// red when chosen); the position not chosen is grey.
class LogSwitch : public QWidget {
    Q_OBJECT
public:
    explicit LogSwitch(bool active, QWidget* parent = nullptr);

    bool active() const { return active_; }
    QPushButton* activeButton() const { return on_; }
    QPushButton* inactiveButton() const { return off_; }

private:
    void choose(bool active);

    QPushButton* on_;
    QPushButton* off_;
    bool active_;
};

// Edits an item (min(W, 350) × min(H, 320)): its name, its region and, for kinds that keep a
// log, its log switch; "ذخیره آیتم" sends all of them, the log flag unchanged when the switch
// is not shown. The item takes them only once the server said "ok".
class ItemEditDialog : public EditDialog {
    Q_OBJECT
public:
    ItemEditDialog(std::shared_ptr<Building> building, std::shared_ptr<Item> item,
                   const ManagementParts& parts, std::function<void(bool)> onResult);

    FormField* nameField() const { return name_; }
    QComboBox* regionBox() const { return regions_; }
    QLabel* regionError() const { return regionError_; }
    // Null for a kind without log.
    LogSwitch* logSwitch() const { return log_; }

private:
    bool validRegion();

    std::shared_ptr<Building> building_;
    std::shared_ptr<Item> item_;
    FormField* name_;
    QComboBox* regions_;
    QLabel* regionError_;
    LogSwitch* log_ = nullptr;
};

} // namespace management
} // namespace halvoro
