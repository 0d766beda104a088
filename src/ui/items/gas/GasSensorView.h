#pragma once

#include "ui/items/gas/GasSensorWidget.h"

#include <memory>

namespace halvoro {

class GasSensor;
class ItemPresenter;

// A gas sensor's tile: the card in the gas's colour, labelled with its title, over the reading
// and its unit ("412.0 ppm"). It reads the sensor at each paint.
class GasSensorView : public GasSensorWidget {
public:
    explicit GasSensorView(const GasSensor& sensor, QWidget* parent = nullptr);

    // The reading as the tile writes it.
    static QString valueText(const GasSensor& sensor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const GasSensor& sensor_;
};

// The presenter of every gas sensor: its card, and no tap or long press.
std::unique_ptr<ItemPresenter> makeGasSensorPresenter();

} // namespace halvoro
