#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSvgRenderer>
#include <QWidget>

#include <vector>

namespace halvoro {

class Thermostat;

// A thermostat's tile: its temperature over its humidity, each with its picture and one
// decimal, the rows of what it does not measure left empty; a sensor that measures neither shows
// the temperature-and-humidity picture alone. A reading is drawn whole, its type shrunk to fit a
// small tile. It reads the sensor at every paint.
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

    // Where a row's picture and reading are drawn, in the type the reading is drawn in.
    struct Row {
        QRectF picture;
        QRectF text;
        QFont font;
        QString reading{};
        bool humidity = false;
    };

    ThermostatView(const Thermostat& sensor, const QColor& textColor, QWidget* parent = nullptr);

    Shown shown() const;
    // The rows drawn now (none for the picture alone).
    std::vector<Row> rows() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Row rowIn(const QRectF& box, const QString& text) const;

    const Thermostat& sensor_;
    QColor textColor_;
    QSvgRenderer alone_;
    QSvgRenderer temperature_;
    QSvgRenderer humidity_;
};

} // namespace halvoro
