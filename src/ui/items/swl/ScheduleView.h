#pragma once

#include <QColor>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;

namespace halvoro {

class SegmentedSwitch;
class Swl;
class WeekView;
struct ThemeColors;

// The fill of the rounded cards of a schedule's steps, in the light's dialog and the editor: the
// text colour, faint.
QColor scheduleCardFill(const ThemeColors& theme);

// The schedule a switched light's board last sent in full: the days it repeats on, its number
// among the light's schedules with a switch that enables it, and a card per step; or, with no
// such schedule or for more than one light, that none is chosen. Its texts are Persian in every
// language.
class ScheduleView : public QWidget {
    Q_OBJECT
public:
    ScheduleView(std::vector<std::shared_ptr<Swl>> lights, std::shared_ptr<Swl> master,
                 const ThemeColors& theme, QWidget* parent = nullptr);

    // Reads the master's schedule anew.
    void refresh();

    // What shows now; each null when it does not show.
    QLabel* noneChosen() const { return none_; }
    WeekView* days() const { return days_; }
    QLabel* number() const { return number_; }
    SegmentedSwitch* enabled() const { return enabled_; }
    const std::vector<QLabel*>& steps() const { return steps_; }

private:
    QWidget* makeShown();

    std::vector<std::shared_ptr<Swl>> lights_;
    std::shared_ptr<Swl> master_;
    const ThemeColors& theme_;
    QWidget* shown_ = nullptr;
    QLabel* none_ = nullptr;
    WeekView* days_ = nullptr;
    QLabel* number_ = nullptr;
    SegmentedSwitch* enabled_ = nullptr;
    std::vector<QLabel*> steps_;
};

} // namespace halvoro
