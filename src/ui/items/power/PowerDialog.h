#pragma once

#include "ui/items/common/ItemDialog.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <memory>

class QAbstractButton;
class QLabel;

namespace halvoro {

class Building;
class ClockTimer;
class NumberWheel;
class Power;
class SevenSegmentDisplay;

// The voltage manager of a protector: the mains voltage between the wheels of its high and low
// limits, and the voltages of the backup and main sources, the one feeding the load in green.
// While it shows it asks the board for the readings at once and every 3 s. Touching or turning a
// wheel edits its limit and shows the confirm button, which sends the edited limits.
class PowerDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    static constexpr std::int64_t kPollMs = 3000;
    // The wheels' ranges, and the limits they show before the board reports any within them.
    static constexpr int kHighFrom = 230;
    static constexpr int kHighTo = 271;
    static constexpr int kLowFrom = 170;
    static constexpr int kLowTo = 213;

    PowerDialog(const std::shared_ptr<Power>& power, const ItemDialogContext& context);
    ~PowerDialog() override;

    // min(W / 2, 400) × min(0.8 H, 800) in either orientation.
    static QSizeF dialogSize(QSizeF window);
    QRect placement(QSize area) const override;

    NumberWheel* highWheel() const { return highWheel_; }
    NumberWheel* lowWheel() const { return lowWheel_; }
    QAbstractButton* confirmButton() const { return confirm_; }
    SevenSegmentDisplay* line() const { return line_; }
    SevenSegmentDisplay* mainVolts() const { return main_; }
    SevenSegmentDisplay* backupVolts() const { return backup_; }
    QLabel* mainTitle() const { return mainTitle_; }
    QLabel* backupTitle() const { return backupTitle_; }
    // Whether the readings are being asked for.
    bool polling() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Parts;
    struct Limit {
        int shown;
        int chosen = 0;
        bool edited = false;
        // The value the wheel shows.
        int value() const { return edited && chosen != 0 ? chosen : shown; }
    };
    PowerDialog(const std::shared_ptr<Power>& power, const ItemDialogContext& context, Parts parts);
    void takeLimits();
    void redraw();
    void confirm();
    // A turn by the user: the wheel's value is the limit's choice, edited.
    void turned(Limit& limit, NumberWheel* wheel);
    // Turns `wheel` to `value` for the dialog, editing nothing.
    void turnTo(NumberWheel* wheel, int value);

    std::shared_ptr<Power> power_;
    NumberWheel* highWheel_;
    NumberWheel* lowWheel_;
    QAbstractButton* confirm_;
    SevenSegmentDisplay* line_;
    SevenSegmentDisplay* main_;
    SevenSegmentDisplay* backup_;
    QLabel* mainTitle_;
    QLabel* backupTitle_;
    std::unique_ptr<ClockTimer> poll_;
    Limit high_{kHighFrom};
    Limit low_{kLowFrom};
    // Set while the dialog turns a wheel to what it shows, which edits nothing.
    bool turning_ = false;
};

// Opens the voltage manager of `building`'s first voltage protector over `from`'s window; false,
// and nothing opened, when the building has none.
bool openPowerManager(const Building& building, QWidget* from, const ItemDialogContext& context);

} // namespace halvoro
