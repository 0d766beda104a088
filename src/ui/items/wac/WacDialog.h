#pragma once

#include "ui/items/common/FollowsItems.h"
#include "ui/items/common/ItemDialog.h"

#include <memory>
#include <vector>

namespace halvoro {

class ItemRow;
class Wac;
class WacView;

// The control of an evaporative cooler: its picture (a tap switches it) and its timed start,
// pump and speed. What shows follows the cooler's fields.
class WacDialog : public FollowsItems<ItemDialog> {
    Q_OBJECT
public:
    enum Row { TimedStart, Pump, Speed };

    WacDialog(std::shared_ptr<Wac> cooler, const ItemDialogContext& context);

    WacView* picture() const { return picture_; }
    const std::vector<ItemRow*>& rows() const { return rows_; }

private:
    struct Controls;
    static Controls makeControls(const std::shared_ptr<Wac>& cooler,
                                 const ItemDialogContext& context);
    WacDialog(std::shared_ptr<Wac> cooler, const ItemDialogContext& context, Controls controls);
    void redraw() override;

    std::shared_ptr<Wac> cooler_;
    WacView* picture_;
    std::vector<ItemRow*> rows_;
};

} // namespace halvoro
