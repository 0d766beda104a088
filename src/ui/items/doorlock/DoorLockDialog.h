#pragma once

#include "ui/items/common/FollowsItems.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/items/doorlock/DoorLockView.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <memory>

class QAbstractButton;

namespace halvoro {

class DoorLock;
class SlideToConfirm;

// The lock's dialog: its picture over a slide to open. A slide to the end sends the opening
// pulse; the control waits a moment, then comes back for the next opening. The header's
// button shows the lock's log. The title is the lock's name as the server gave it.
class DoorLockDialog : public FollowsItems<BaseDialogStructure> {
    Q_OBJECT
public:
    // How long the control waits after the pulse before it comes back.
    static constexpr int kWaitMs = 2000;

    DoorLockDialog(const std::shared_ptr<DoorLock>& lock, const ItemDialogContext& context);

    // min(0.9 W, 400) × min(0.8 H, 500) in either orientation.
    static QSizeF dialogSize(QSizeF window);
    QRect placement(QSize area) const override;

    DoorLockView* picture() const { return picture_; }
    SlideToConfirm* slide() const { return slide_; }
    QAbstractButton* logButton() const { return log_; }

private:
    struct Parts;
    DoorLockDialog(const std::shared_ptr<DoorLock>& lock, const ItemDialogContext& context,
                   Parts parts);
    void redraw() override;

    std::shared_ptr<DoorLock> lock_;
    DoorLockView* picture_;
    SlideToConfirm* slide_;
    QAbstractButton* log_;
};

} // namespace halvoro
