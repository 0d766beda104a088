#pragma once

#include "ui/items/common/FollowsItems.h"
#include "ui/items/common/ItemDialog.h"

#include <memory>
#include <vector>

namespace halvoro {

class Fan;
class FanView;
class ItemRow;

// The control of a fan: its picture (a tap switches it), the presence sensor that may drive it
// and the wall key bound to it. What shows follows the board's reports.
class FanDialog : public FollowsItems<ItemDialog> {
    Q_OBJECT
public:
    FanDialog(std::shared_ptr<Fan> fan, const ItemDialogContext& context);

    FanView* picture() const { return picture_; }
    // The rows of the sensor and key pages, in page order.
    const std::vector<ItemRow*>& rows() const { return rows_; }

private:
    struct Controls;
    static Controls makeControls(const std::shared_ptr<Fan>& fan, const ItemDialogContext& context);
    FanDialog(std::shared_ptr<Fan> fan, const ItemDialogContext& context, Controls controls);
    void redraw() override;

    std::shared_ptr<Fan> fan_;
    FanView* picture_;
    std::vector<ItemRow*> rows_;
};

} // namespace halvoro
