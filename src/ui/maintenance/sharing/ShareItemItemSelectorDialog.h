#pragma once

#include "ui/maintenance/sharing/SharingScreens.h"

#include <QWidget>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class QAbstractButton;
class QCheckBox;

namespace halvoro {

class Building;
class ExpandableSection;
class Item;

// Picks the items a building offers, region by region (a collapsed card per region that holds
// items), under a share code made when it opens. Its confirmation replaces the building's offer
// by this one, also with nothing picked; cancelling leaves the offer as it was.
class ShareItemItemSelectorDialog : public QWidget {
    Q_OBJECT
public:
    ShareItemItemSelectorDialog(std::shared_ptr<Building> building, SharingScreensParts parts);
    static ShareItemItemSelectorDialog* open(QWidget* from, std::shared_ptr<Building> building,
                                             SharingScreensParts parts);

    const QString& shareCode() const { return shareCode_; }
    // In the order ticked.
    const std::vector<std::shared_ptr<const Item>>& selectedItems() const { return selected_; }
    // A region's card: its header (which opens and closes it) and its section.
    QAbstractButton* regionHeader(std::int64_t regionId) const;
    ExpandableSection* regionSection(std::int64_t regionId) const;
    // The tick box of an item; null when no card lists it.
    QCheckBox* itemBox(std::int64_t itemId) const;
    QAbstractButton* confirmButton() const { return confirm_; }
    QAbstractButton* cancelButton() const { return cancel_; }

private:
    QWidget* regionCard(const std::string& regionName, std::int64_t regionId,
                        const std::vector<std::shared_ptr<Item>>& items);
    void tick(const std::shared_ptr<Item>& item, bool ticked);

    std::shared_ptr<Building> building_;
    SharingScreensParts parts_;
    QString shareCode_;
    std::vector<std::shared_ptr<const Item>> selected_;
    QAbstractButton* confirm_;
    QAbstractButton* cancel_;
    // Each region card's header and section, by region id.
    std::map<std::int64_t, std::pair<QAbstractButton*, ExpandableSection*>> cards_;
};

} // namespace halvoro
