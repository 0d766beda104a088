#pragma once

#include "ui/management/ManagementWidgets.h"

#include <QWidget>

#include <memory>
#include <vector>

class QAbstractButton;
class QLabel;
class QScrollArea;
class QVariantAnimation;

namespace halvoro {

class Building;
class LineIconButton;

namespace management {

// The page on which a building's administrator renames floors, renames and places regions and
// edits items: three tabs (floors, regions, items) under one app bar, right to left in every
// language. The back arrow opens the building page afresh on this building; the refresh icon
// fetches the account again and shows the fresh record of the building.
class BuildingManagerPage : public QWidget {
    Q_OBJECT
public:
    enum Tab { Floors = 0, Regions = 1, Items = 2 };

    BuildingManagerPage(std::shared_ptr<Building> building, const ManagementParts& parts,
                        QWidget* parent = nullptr);

    std::shared_ptr<Building> building() const { return building_; }
    int selectedTab() const { return selected_; }
    QLabel* title() const { return title_; }
    QAbstractButton* backButton() const { return back_; }
    LineIconButton* refreshButton() const { return refresh_; }
    QAbstractButton* tabButton(int tab) const { return tabs_.at(std::size_t(tab)); }
    // The view of the selected tab.
    QWidget* tabView() const { return view_; }
    bool refreshTurning() const;

    void selectTab(int tab);
    void refresh();

private:
    void redraw();
    void back();

    std::shared_ptr<Building> building_;
    const ManagementParts parts_;
    int selected_ = Floors;
    QLabel* title_;
    QAbstractButton* back_ = nullptr;
    LineIconButton* refresh_ = nullptr;
    QVariantAnimation* turn_;
    QScrollArea* scroll_;
    QWidget* view_ = nullptr;
    std::vector<QAbstractButton*> tabs_;
};

} // namespace management
} // namespace halvoro
