#pragma once

#include "ui/buildingsettings/BuildingSettingsDialog.h"

#include <QDateTime>

#include <optional>

namespace halvoro {

class AnalogClockView;

namespace settings {

// The server's clock beside the main board's, and the board's clock set to the server's time.
// Both clocks are read when the tab is made; synchronising reads them again, sets the board to
// the server's time (this computer's when the server did not answer) and reads the board back.
class ClockTab : public SettingsTab {
    Q_OBJECT
public:
    ClockTab(std::shared_ptr<Building> building, BuildingSettingsDialog& dialog);

    QString title() const override;
    QList<QWidget*> leftBar() override;
    QWidget* mainPage() override;

    // Reads the board's clock and the server's; `then` runs once the server's answer is in.
    void fillClocks(std::function<void()> then = {});
    void synchronize();

    bool serverTimeMissing() const { return serverTimeMissing_; }
    const QDateTime& serverTime() const { return serverTime_; }
    const std::optional<QDateTime>& boardTime() const { return boardTime_; }
    AnalogClockView* serverClock() const { return serverClock_; }
    AnalogClockView* boardClock() const { return boardClock_; }

private:
    // The clock of `time` with its readout in `readout`; none without a time.
    AnalogClockView* runningClock(const std::optional<QDateTime>& time, const QColor& readout,
                                  const QString& name) const;

    bool serverTimeMissing_ = true;
    QDateTime serverTime_;
    std::optional<QDateTime> boardTime_;
    AnalogClockView* serverClock_ = nullptr;
    AnalogClockView* boardClock_ = nullptr;
};

} // namespace settings
} // namespace halvoro
