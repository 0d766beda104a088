#pragma once

#include "ui/items/common/FollowsItems.h"
#include "ui/items/common/ItemDialog.h"

#include <memory>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;

namespace halvoro {

class FanCoilCommonInterface;
class FanCoilCommonView;
class SevenSegmentDisplay;
class TemperatureSlider;

// The control of a heating/cooling unit: its tile and room temperature, and a page of its mode,
// power, set point, speed and (but on a multi-speed fan) valve function. Every control sends one
// command; what shows follows the board's reports.
class FanCoilCommonDialog : public FollowsItems<ItemDialog> {
    Q_OBJECT
public:
    // The set-point slider's range in °C.
    static constexpr int kLowestSetPoint = 16;
    static constexpr int kHighestSetPoint = 32;

    FanCoilCommonDialog(std::shared_ptr<FanCoilCommonInterface> unit,
                        const ItemDialogContext& context);

    FanCoilCommonView* tile() const { return controls_.tile; }
    SevenSegmentDisplay* roomTemperature() const { return controls_.room; }
    QAbstractButton* heatingButton() const { return controls_.heating; }
    QAbstractButton* coolingButton() const { return controls_.cooling; }
    QAbstractButton* offButton() const { return controls_.off; }
    QAbstractButton* onButton() const { return controls_.on; }
    // Its value is the set point less the lowest one.
    TemperatureSlider* setPointSlider() const { return controls_.setPoint; }
    QCheckBox* autoSpeedBox() const { return controls_.autoSpeed; }
    QSlider* speedSlider() const { return controls_.speed; }
    QLabel* speedLabel() const { return controls_.speedText; }
    // Null on a multi-speed fan.
    QPushButton* valveButton() const { return controls_.valve; }
    QLabel* valveText() const { return controls_.valveText; }
    // The set point the slider shows: the middle of the range, within 16 to 32.
    int shownSetPoint() const;

private:
    struct Controls {
        QWidget* main = nullptr;
        ItemDialogPage* page = nullptr;
        FanCoilCommonView* tile = nullptr;
        SevenSegmentDisplay* room = nullptr;
        QAbstractButton* heating = nullptr;
        QAbstractButton* cooling = nullptr;
        QAbstractButton* off = nullptr;
        QAbstractButton* on = nullptr;
        TemperatureSlider* setPoint = nullptr;
        QCheckBox* autoSpeed = nullptr;
        QSlider* speed = nullptr;
        QLabel* speedText = nullptr;
        QPushButton* valve = nullptr;
        QLabel* valveText = nullptr;
    };
    static Controls makeControls(const std::shared_ptr<FanCoilCommonInterface>& unit,
                                 const ItemDialogContext& context);
    FanCoilCommonDialog(std::shared_ptr<FanCoilCommonInterface> unit,
                        const ItemDialogContext& context, Controls controls);
    void redraw() override;

    std::shared_ptr<FanCoilCommonInterface> unit_;
    ItemDialogContext context_;
    Controls controls_;
};

} // namespace halvoro
