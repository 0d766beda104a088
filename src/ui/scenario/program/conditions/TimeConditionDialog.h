#pragma once

#include "ui/scenario/program/ConditionDialog.h"

#include <array>

class QAbstractButton;
class QPushButton;

namespace halvoro {

class LabelRoller;
class NumberWheel;
class TimeCondition;

// A time condition: its first end ("from") and, while it is a range, its second ("to"), each a
// button that opens the end's picker. Only a trigger may be a single time: among the conditions
// the record becomes a range as the dialog opens, and its range switch cannot be turned.
class TimeConditionDialog : public ConditionDialog {
    Q_OBJECT
public:
    TimeConditionDialog(TimeCondition& condition, Parts parts);

    // min(0.9 W, 500) by min(0.9 H, 200).
    QSizeF dialogSize(QSizeF window) const override;

    QPushButton* fromButton() const { return from_; }
    QPushButton* toButton() const { return to_; }
    QAbstractButton* rangeSwitch() const { return range_; }
    void redraw();

private:
    void openPicker(int section);

    TimeCondition& time_;
    QPushButton* from_;
    QPushButton* to_;
    QAbstractButton* range_;
};

// One end of a time condition: a clock time on two wheels, or a special time (a prayer call,
// sunrise or sunset) at, after or before which by up to 120 minutes. The kind, the clock time and
// the special time are written as they change; the offset only on done, which then closes the
// picker and runs `onChanged`. A special time needs the building's location: without it the
// picker says so and stays on the clock.
class TimeConditionPickerDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    static constexpr int kMaxOffsetMinutes = 120;

    TimeConditionPickerDialog(TimeCondition& condition, std::shared_ptr<Building> building,
                              int section, std::function<void()> onChanged,
                              const ProgramDialogContext& context);

    // min(0.9 W, 500) by min(0.9 H, 400).
    static QSizeF dialogSize(QSizeF window);
    QRect placement(QSize area) const override;

    QPushButton* clockButton() const { return clock_; }
    QPushButton* specialButton() const { return special_; }
    QAbstractButton* doneButton() const { return done_; }
    // The views' controls, null while their view is not shown.
    NumberWheel* minuteWheel() const { return minute_; }
    NumberWheel* hourWheel() const { return hour_; }
    NumberWheel* offsetWheel() const { return offset_; }
    LabelRoller* offsetRoller() const { return offsetWords_; }
    LabelRoller* specialRoller() const { return specialNames_; }
    int offsetMode() const { return offsetMode_; }
    int offsetMinutes() const { return offsetMinutes_; }

private:
    TimeConditionPickerDialog(TimeCondition& condition, std::shared_ptr<Building> building,
                              int section, std::function<void()> onChanged,
                              const ProgramDialogContext& context, QAbstractButton* done);
    std::int64_t& kind();
    std::int64_t& minutes();
    std::int64_t& special();
    void choose(bool special);
    void redraw();
    void done();

    TimeCondition& condition_;
    std::shared_ptr<Building> building_;
    int section_;
    std::function<void()> onChanged_;
    const ProgramDialogContext& context_;
    int offsetMode_;
    int offsetMinutes_;
    QPushButton* clock_;
    QPushButton* special_;
    QAbstractButton* done_;
    QWidget* view_ = nullptr;
    NumberWheel* minute_ = nullptr;
    NumberWheel* hour_ = nullptr;
    NumberWheel* offset_ = nullptr;
    LabelRoller* offsetWords_ = nullptr;
    LabelRoller* specialNames_ = nullptr;
};

} // namespace halvoro
