#pragma once

#include <QColor>
#include <QSvgRenderer>
#include <QWidget>

namespace halvoro {

class Thermostat;

// A thermostat's tile: its temperature over its humidity, each with its picture and one
// decimal, the rows of what it does not measure left empty; a sensor that measures neither shows
// the temperature-and-humidity picture alone. It reads the sensor at every paint.
class ThermostatView : public QWidget {
    Q_OBJECT
public:
    // What the tile shows: the picture alone, or the two rows' readings (empty for a row left
    // empty).
    struct Shown {
        bool pictureOnly = false;
        QString temperature{};
        QString humidity{};
        friend bool operator==(const Shown&, const Shown&) = default;
    };

    ThermostatView(const Thermostat& sensor, const QColor& textColor, QWidget* parent = nullptr);

    Shown shown() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Thermostat& sensor_;
    QColor textColor_;
    QSvgRenderer alone_;
    QSvgRenderer temperature_;
    QSvgRenderer humidity_;
};

} // namespace halvoro
