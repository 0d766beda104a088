#pragma once

#include "ui/items/common/FollowsItems.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <memory>

class QAbstractButton;
class QCheckBox;
class QLabel;

namespace halvoro {

class ClockTimer;
class RangeMeter;
class RangeSlider;
class ToggleSwitch;

// A distance sensor's dialog: the live distance, the automatic window, the output with its delay
// and, without the automatic window, the window's ends on a slider of 0 to 400 cm. It keeps its
// own copy of the settings, taken from each report of the meter except while the slider is
// dragged; every control sends the whole set, and shows the change once the board reports it.
// While it shows it asks the board for the meter's state every second, except during a drag.
class RangeMeterDialog : public FollowsItems<BaseDialogStructure> {
    Q_OBJECT
public:
    static constexpr std::int64_t kPollMs = 1000;
    static constexpr int kWindowTo = 400;

    // The dialog's copy of the meter's settings.
    struct Settings {
        std::int64_t min = 1;
        std::int64_t max = 100;
        bool automatic = false;
        bool output = true;
        std::int64_t timeout = 0;
    };

    RangeMeterDialog(const std::shared_ptr<RangeMeter>& meter, const ItemDialogContext& context);
    ~RangeMeterDialog() override;

    const Settings& settings() const { return settings_; }
    bool polling() const;

    QLabel* distance() const { return distance_; }
    QCheckBox* automatic() const { return automatic_; }
    ToggleSwitch* output() const { return output_; }
    QLabel* outputStatus() const { return outputStatus_; }
    QAbstractButton* timerButton() const { return timer_; }
    QWidget* windowCard() const { return windowCard_; }
    QLabel* minimum() const { return minimum_; }
    QLabel* maximum() const { return maximum_; }
    RangeSlider* slider() const { return slider_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Parts;
    RangeMeterDialog(const std::shared_ptr<RangeMeter>& meter, const ItemDialogContext& context,
                     Parts parts);
    void itemChanged() override;
    void takeSettings();
    void redraw() override;
    void send(const Settings& settings) const;

    std::shared_ptr<RangeMeter> meter_;
    Language language_;
    QLabel* distance_;
    QCheckBox* automatic_;
    ToggleSwitch* output_;
    QLabel* outputStatus_;
    QAbstractButton* timer_;
    QWidget* windowCard_;
    QLabel* minimum_;
    QLabel* maximum_;
    RangeSlider* slider_;
    std::unique_ptr<ClockTimer> poll_;
    Settings settings_;
    // Set during a drag of the slider: reports leave the copy alone and the poll waits.
    bool editing_ = false;
};

} // namespace halvoro
