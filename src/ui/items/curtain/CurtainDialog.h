#pragma once

#include "ui/items/common/FollowsItems.h"
#include "ui/items/common/ItemDialog.h"

#include <memory>

namespace halvoro {

class Curtain;
class CurtainView;

// The control of one curtain: its animated picture, and open, stop and close on the "Shutter
// control" page. The picture follows the board's reports; the dialog changes nothing itself.
class CurtainDialog : public FollowsItems<ItemDialog> {
    Q_OBJECT
public:
    CurtainDialog(const std::shared_ptr<Curtain>& curtain, const ItemDialogContext& context);

    CurtainView* picture() const { return picture_; }
    // The open, stop and close rows, in that order.
    const QList<QWidget*>& buttons() const { return buttons_; }

private:
    struct Controls;
    CurtainDialog(const std::shared_ptr<Curtain>& curtain, const ItemDialogContext& context,
                  Controls controls);
    void redraw() override;

    CurtainView* picture_;
    QList<QWidget*> buttons_;
};

} // namespace halvoro
