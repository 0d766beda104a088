#pragma once

#include "ui/items/common/FollowsItems.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/items/common/LightSet.h"
#include "ui/items/swl/SwlView.h"

#include <memory>
#include <optional>
#include <vector>

class QStackedWidget;

namespace halvoro {

class ItemRow;
class ProgramList;
class ScheduleView;
class Swl;

// The control of one switched light or of a group of them: the master's picture (a tap
// switches them all the other way), the sensor and key pages, and for a single light that keeps
// schedules the "Programs" page, beside which the picture gives way to the chosen schedule.
// Every action goes to each light in turn; what shows is the master's, redrawn when any of them
// changes.
class SwlDialog : public FollowsItems<ItemDialog> {
    Q_OBJECT
public:
    using Lights = LightSet<Swl>;

    SwlDialog(Lights lights, const ItemDialogContext& context);

    QAbstractButton* tile() const { return tile_; }
    SwlView* picture() const { return picture_; }
    // The rows of the sensor and key pages, in page order.
    const std::vector<ItemRow*>& rows() const { return rows_; }
    // The "Programs" page's add button and one button per schedule, in list order; null and
    // empty without the page.
    QAbstractButton* addProgram() const;
    std::vector<QAbstractButton*> programs() const;
    // The delete button of schedule button `index`.
    QAbstractButton* deleteProgram(std::size_t index) const;
    ScheduleView* scheduleView() const { return schedule_; }
    // Whether the main control shows the schedule rather than the picture.
    bool showsSchedule() const;

private:
    struct Controls;
    static Controls makeControls(const Lights& lights, const ItemDialogContext& context);
    SwlDialog(Lights lights, const ItemDialogContext& context, Controls controls);
    void pageChanged(int page);
    void redraw() override;

    Lights lights_;
    QStackedWidget* main_;
    QAbstractButton* tile_;
    SwlView* picture_;
    ScheduleView* schedule_;
    std::vector<ItemRow*> rows_;
    ProgramList* programs_;
    // The index of the "Programs" page; none without it.
    std::optional<int> programsPage_;
};

} // namespace halvoro
