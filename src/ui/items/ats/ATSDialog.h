#pragma once

#include "ui/items/common/FollowsItems.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/items/common/ItemPictureView.h"

#include <memory>
#include <vector>

class QPushButton;

namespace halvoro {

class ATS;
class ItemRow;

// A transfer switch's tile: its picture.
using ATSView = KindPicture<ATS, ImagesList::ATS>;

// A transfer switch's dialog: its picture over a page of its mode (off or automatic), a start of
// the generator by hand after a confirmation, and its start attempts and standby time, each
// picked and sent to the board. It shows what the board reports.
class ATSDialog : public FollowsItems<ItemDialog> {
    Q_OBJECT
public:
    ATSDialog(const std::shared_ptr<ATS>& ats, const ItemDialogContext& context);

    // The confirmation's words for a standby time already spelt out.
    static QString handStartWarning(const QString& standby);

    // "Off" and "automatic".
    const std::vector<QPushButton*>& modeButtons() const { return modes_; }
    // The hand start, the start attempts and the standby time.
    const std::vector<ItemRow*>& rows() const { return rows_; }

private:
    struct Controls;
    static Controls makeControls(const std::shared_ptr<ATS>& ats, const ItemDialogContext& context);
    ATSDialog(const std::shared_ptr<ATS>& ats, const ItemDialogContext& context, Controls controls);
    void redraw() override;

    std::shared_ptr<ATS> ats_;
    ATSView* picture_;
    std::vector<QPushButton*> modes_;
    std::vector<ItemRow*> rows_;
};

} // namespace halvoro
