#pragma once

#include "ui/items/common/FollowsItems.h"
#include "ui/items/common/ItemDialog.h"

#include <memory>

class QAbstractButton;
class QLabel;
class QSlider;

namespace halvoro {

class ExpandableSection;
class THControl;
class THControlView;
class TextRowButton;

// The control of a temperature/humidity controller: its tile, its automatic control, the
// tolerance while that is on, the output by hand while it is off, and its limits picked on
// wheels. Every change goes to the board; what shows follows the board's reports.
class THControlDialog : public FollowsItems<ItemDialog> {
    Q_OBJECT
public:
    // A tolerance slider's range: the tolerance at division 0, its step and the divisions.
    struct ToleranceRange {
        double minimum;
        double step;
        int divisions;
        double maximum() const { return minimum + step * divisions; }
    };
    static ToleranceRange toleranceRange(bool humidity);
    // The text of a limit button: `prefix` (empty for the single one), the quantity and the
    // value with one decimal and its unit.
    static QString limitText(const QString& prefix, bool humidity, double value, Language language);

    THControlDialog(std::shared_ptr<THControl> controller, const ItemDialogContext& context);

    THControlView* tile() const { return tile_; }
    QAbstractButton* autoSwitch() const { return autoSwitch_; }
    QLabel* autoState() const { return autoState_; }
    ExpandableSection* toleranceRow() const { return toleranceRow_; }
    QSlider* toleranceSlider() const { return toleranceSlider_; }
    QLabel* toleranceText() const { return toleranceText_; }
    ExpandableSection* outputRow() const { return outputRow_; }
    QAbstractButton* outputSwitch() const { return outputSwitch_; }
    QLabel* outputState() const { return outputState_; }
    // One button for a one-sided controller, the minimum's and the maximum's for a two-sided one.
    const QList<TextRowButton*>& limitButtons() const { return limits_; }
    double shownTolerance() const { return shownTolerance_; }

private:
    QWidget* makeControls();
    void openPicker(QWidget* from, double value, int lower, int upper, bool minimum);
    void redraw() override;
    void itemChanged() override;

    std::shared_ptr<THControl> controller_;
    ItemDialogContext context_;
    double shownTolerance_ = 0.5;
    std::int64_t lastIsEnable_ = 0;
    THControlView* tile_ = nullptr;
    QAbstractButton* autoSwitch_ = nullptr;
    QLabel* autoState_ = nullptr;
    ExpandableSection* toleranceRow_ = nullptr;
    QSlider* toleranceSlider_ = nullptr;
    QLabel* toleranceText_ = nullptr;
    ExpandableSection* outputRow_ = nullptr;
    QAbstractButton* outputSwitch_ = nullptr;
    QLabel* outputState_ = nullptr;
    QList<TextRowButton*> limits_;
};

} // namespace halvoro
