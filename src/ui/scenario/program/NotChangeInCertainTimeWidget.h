#pragma once

#include "ui/toolkit/controls/LayoutButton.h"

class QCheckBox;
class QLabel;

namespace halvoro {

class KSTimeCondition;
struct ProgramDialogContext;

// The not-changed-within control of a state kind's trigger dialog: a box, ticked while the
// condition asks that its state stay unchanged for `ksTime`, and the sentence of it. Pressed
// (the row or the box alike) while a time is set, it clears it; while none is set, it opens a
// duration picker (minutes, seconds and milliseconds in steps of 20) whose "Ok" sets it. It
// writes the condition itself and hands nothing back. Disabled (`enabled` false, until the
// dialog's subject is chosen), it shows the time and reacts to nothing.
class NotChangeInCertainTimeWidget : public LayoutButton {
    Q_OBJECT
public:
    NotChangeInCertainTimeWidget(KSTimeCondition& condition, bool enabled,
                                 const ProgramDialogContext& context, QWidget* parent = nullptr);

    QCheckBox* box() const { return box_; }
    QLabel* sentence() const { return text_; }
    // Shows `ksTime` as it is now.
    void redraw();

private:
    void press();

    KSTimeCondition& condition_;
    const ProgramDialogContext& context_;
    QCheckBox* box_;
    QLabel* text_;
};

} // namespace halvoro
