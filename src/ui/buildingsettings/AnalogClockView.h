#pragma once

#include <QColor>
#include <QDateTime>
#include <QWidget>

#include <cstdint>

namespace halvoro {

class Clock;

// A clock face with hour, minute and second hands over a digital readout ("HH:mm:ss", hours 0 to
// 23) in its colour. It runs on by itself, one second per second of `clock`, from the time last
// given to it.
class AnalogClockView : public QWidget {
    Q_OBJECT
public:
    AnalogClockView(const QDateTime& start, const QColor& readoutColour, const QColor& faceColour,
                    Clock& clock, QWidget* parent = nullptr);

    // Starts it again from `start`.
    void setTime(const QDateTime& start);
    // The time it shows now.
    QDateTime shown() const;
    QString readout() const;
    QColor readoutColour() const { return readoutColour_; }

    QSize sizeHint() const override { return {220, 260}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Repaints when the next second begins.
    void tickLater();

    QDateTime start_;
    std::int64_t startMs_ = 0;
    QColor readoutColour_;
    QColor faceColour_;
    Clock& clock_;
};

} // namespace halvoro
