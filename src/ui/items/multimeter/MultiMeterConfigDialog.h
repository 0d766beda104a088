#pragma once

#include "ui/items/common/ItemDialog.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QColor>

#include <memory>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QPushButton;

namespace halvoro {

class MultiMeter;

// A multimeter's settings for an administrator: its quantity, AC or DC, its conversion ratio
// (output : input) and the top of its gauge. Each change goes to the board at once and is kept
// in the meter; the ratio and the top go when their confirm button is pressed, which shows only
// while a field's text differs from the meter's value. It shows the meter as it was when it
// opened and as it changed it, not the board's later reports.
class MultiMeterConfigDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    MultiMeterConfigDialog(const std::shared_ptr<MultiMeter>& meter,
                           const ItemDialogContext& context);

    // What a number field keeps of `typed`: commas become points, then digits with one optional
    // point and at most two decimals, from the start.
    static QString filterNumberInput(const QString& typed);

    // The quantity's buttons (current, voltage, power) and the DC and AC buttons.
    const std::vector<QPushButton*>& typeButtons() const { return typeButtons_; }
    const std::vector<QPushButton*>& acButtons() const { return acButtons_; }
    QLineEdit* outputField() const { return output_; }
    QLineEdit* inputField() const { return input_; }
    QLineEdit* displayField() const { return display_; }
    QAbstractButton* ratioConfirm() const { return ratioConfirm_; }
    QAbstractButton* displayConfirm() const { return displayConfirm_; }

private:
    struct Parts;
    MultiMeterConfigDialog(const std::shared_ptr<MultiMeter>& meter,
                           const ItemDialogContext& context, Parts parts);
    void redraw();
    void chooseType(std::int64_t type);
    void chooseAc(std::int64_t ac);
    void confirmRatio();
    void confirmDisplay();

    std::shared_ptr<MultiMeter> meter_;
    std::vector<QPushButton*> typeButtons_;
    std::vector<QPushButton*> acButtons_;
    QLineEdit* output_;
    QLineEdit* input_;
    QLineEdit* display_;
    QAbstractButton* ratioConfirm_;
    QAbstractButton* displayConfirm_;
    QColor textColour_;
};

} // namespace halvoro
