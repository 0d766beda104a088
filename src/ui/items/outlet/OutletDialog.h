#pragma once

#include "ui/items/common/FollowsItems.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/items/outlet/OutletView.h"

#include <memory>
#include <vector>

class QToolButton;

namespace halvoro {

class DisplaySettingsSync;
class ItemRow;
class Outlet;
class SevenSegmentDisplay;

// The control of one outlet: its picture (a tap switches it) over its voltage, and a page of its
// protection and switching delay; an administrator of the building also picks its icon style.
// It redraws whenever the outlet changes.
class OutletDialog : public FollowsItems<ItemDialog> {
    Q_OBJECT
public:
    OutletDialog(std::shared_ptr<Outlet> outlet, const ItemDialogContext& context,
                 DisplaySettingsSync& displaySettings);

    OutletView* picture() const { return picture_; }
    SevenSegmentDisplay* voltage() const { return voltage_; }
    // The protection and delay rows.
    const std::vector<ItemRow*>& rows() const { return rows_; }
    // The icon style button; null unless the user administers the building.
    QToolButton* iconStyleButton() const { return iconStyle_; }

private:
    struct Controls;
    static Controls makeControls(const std::shared_ptr<Outlet>& outlet,
                                 const ItemDialogContext& context,
                                 DisplaySettingsSync& displaySettings);
    OutletDialog(std::shared_ptr<Outlet> outlet, const ItemDialogContext& context,
                 Controls controls);
    void redraw() override;

    std::shared_ptr<Outlet> outlet_;
    OutletView* picture_;
    SevenSegmentDisplay* voltage_;
    std::vector<ItemRow*> rows_;
    QToolButton* iconStyle_;
};

} // namespace halvoro
