#pragma once

#include "core/model/time/Schedule.h"
#include "core/model/time/ScheduleStep.h"
#include "core/support/l10n/Language.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QPointer>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace halvoro {

class Item;
class ItemDialogPager;
class ItemPictureView;
class LabelRoller;
class NumberWheel;
class SegmentedSwitch;
class WeekView;
struct ThemeColors;

// One run of the schedule editor: the light named in the titles, the schedule composed (shared
// along the run and changed in place), the step edited, and who takes the finished schedule.
struct ScheduleEditing {
    std::shared_ptr<const Item> item;
    std::shared_ptr<Schedule> schedule;
    ScheduleStep step = ScheduleStep::One;
    std::function<void(const Schedule&)> onSave;
    const ThemeColors& theme;
    const Language& language;
};

// Opens the editor's first dialog (what the step does) over `from`; each next dialog opens over
// `from` too, while it lives.
void openScheduleEditor(QWidget* from, const ScheduleEditing& editing);

// The frame of both editor dialogs: 90 % of the window wide and 95 % high, right to left (its
// texts are Persian in every language), its header holding the close button ("انصراف") at one
// end and the next button ("بعدی") at the other, with their words only in landscape.
class ScheduleEditorDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    QRect placement(QSize area) const override;
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* nextButton() const { return next_; }

protected:
    // The title's words before the item's name, at each step.
    struct StepTitles {
        const char* atOne;
        const char* atTwo;
    };
    ScheduleEditorDialog(const StepTitles& titles, QWidget* from, const ScheduleEditing& editing,
                         bool landscape);
    // The step this dialog edits.
    ScheduleProgram& edited() const;

    ScheduleEditing editing_;
    QPointer<QWidget> from_;
    bool landscape_;

private:
    ScheduleEditorDialog(const QString& title, QWidget* from, const ScheduleEditing& editing,
                         bool landscape, QPushButton* cancel, QPushButton* next);

    QPushButton* cancel_;
    QPushButton* next_;
};

// What the step does: the output on or off, the presence sensor connected or not, the wall key
// active or not; each switch writes its value into the step at once.
class ScheduleStateDialog : public ScheduleEditorDialog {
    Q_OBJECT
public:
    ScheduleStateDialog(QWidget* from, const ScheduleEditing& editing, bool landscape);

    ItemPictureView* lamp() const { return lamp_; }
    // The switches of "st", "sen" and "key", in that order.
    SegmentedSwitch* switchOf(int row) const { return switches_.at(std::size_t(row)); }

private:
    ItemPictureView* lamp_;
    std::array<SegmentedSwitch*, 3> switches_{};
};

// When the step happens, as the time dialog has it while it is open.
struct ScheduleTimeChoice {
    // 0 a clock time, 1 a moment relative to a sun or prayer time (the page shown).
    int kind = 0;
    int hour = 0;
    int minute = 0;
    // 0 dawn prayer, 1 sunrise, 2 noon prayer, 3 sunset, 4 evening prayer.
    int special = 0;
    // 0 at, 1 before, 2 after.
    int sign = 0;
    // Minutes before or after, 1 to 120.
    int offset = 1;
    int days = 0;

    // The choice in words: "7:05", or "15 دقیقه قبل از غروب آفتاب  ".
    QString summary() const;
    // Writes the step `step` of `schedule` (and at step One its days).
    void writeTo(Schedule& schedule, ScheduleStep step) const;
};

// When the step happens: a clock time on the first page, or a moment before, at or after a sun
// or prayer time on the second, and at step One the days it runs on.
class ScheduleTimeDialog : public ScheduleEditorDialog {
    Q_OBJECT
public:
    ScheduleTimeDialog(QWidget* from, const ScheduleEditing& editing, bool landscape);

    const ScheduleTimeChoice& choice() const { return choice_; }
    WeekView* days() const { return days_; }
    ItemDialogPager* pager() const { return pager_; }
    NumberWheel* hourWheel() const { return hour_; }
    NumberWheel* minuteWheel() const { return minute_; }
    LabelRoller* specialRoller() const { return special_; }
    LabelRoller* signRoller() const { return sign_; }
    NumberWheel* offsetWheel() const { return offset_; }
    // The offset wheel with its word, shown only while the sign is not "at".
    QWidget* offsetPart() const { return offsetPart_; }
    // The summary of page `page` (both say the same).
    QLabel* summary(int page) const { return summaries_.at(std::size_t(page)); }

private:
    void changed();
    void next();

    // The summaries show empty until the first change.
    ScheduleTimeChoice choice_;
    WeekView* days_;
    ItemDialogPager* pager_ = nullptr;
    NumberWheel* hour_ = nullptr;
    NumberWheel* minute_ = nullptr;
    LabelRoller* special_ = nullptr;
    LabelRoller* sign_ = nullptr;
    NumberWheel* offset_ = nullptr;
    QWidget* offsetPart_ = nullptr;
    std::array<QLabel*, 2> summaries_{};
};

} // namespace halvoro
