#pragma once

#include "ui/items/common/FollowsItems.h"
#include "ui/items/common/ItemDialog.h"

#include <memory>

namespace halvoro {

class Door;
class TappableView;

// The control of one door: its picture (a tap asks the board again and opens another dialog
// over this one, as a tap on the tile does) and open, close and stop on the "Status" page. The
// history button shows the door's log.
class DoorDialog : public FollowsItems<ItemDialog> {
    Q_OBJECT
public:
    static constexpr int kPictureSide = 250;

    DoorDialog(const std::shared_ptr<Door>& door, const ItemDialogContext& context);

    TappableView* picture() const { return picture_; }
    // The open, close and stop rows, in that order.
    const QList<QWidget*>& buttons() const { return buttons_; }

private:
    struct Controls;
    DoorDialog(const std::shared_ptr<Door>& door, const ItemDialogContext& context,
               Controls controls);
    void redraw() override;

    TappableView* picture_;
    QList<QWidget*> buttons_;
};

} // namespace halvoro
