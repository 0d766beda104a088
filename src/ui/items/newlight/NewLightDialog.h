#pragma once

#include "ui/items/common/FollowsItems.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/items/common/LightSet.h"
#include "ui/items/newlight/NewLightView.h"

#include <memory>
#include <vector>

class QAbstractButton;

namespace halvoro {

class CircularSlider;
class ItemRow;
class NewLight;
class TemperatureSlider;

// The control of a tunable-white light (or of several, shown by their master): the brightness
// ring around the master's picture (a tap on it switches them), the colour-temperature slider
// under it, and the sensor page with the brightness and temperature at presence and absence, and
// the key page. What shows is the master's, redrawn when any light changes.
class NewLightDialog : public FollowsItems<ItemDialog> {
    Q_OBJECT
public:
    using Lights = LightSet<NewLight>;

    NewLightDialog(Lights lights, const ItemDialogContext& context);

    CircularSlider* ring() const { return ring_; }
    QAbstractButton* tile() const { return tile_; }
    NewLightView* picture() const { return picture_; }
    TemperatureSlider* temperature() const { return temperature_; }
    // The rows of the sensor and key pages, in page order.
    const std::vector<ItemRow*>& rows() const { return rows_; }

private:
    struct Controls;
    static Controls makeControls(const Lights& lights, const ItemDialogContext& context);
    NewLightDialog(Lights lights, const ItemDialogContext& context, Controls controls);
    void redraw() override;

    Lights lights_;
    CircularSlider* ring_;
    QAbstractButton* tile_;
    NewLightView* picture_;
    TemperatureSlider* temperature_;
    std::vector<ItemRow*> rows_;
};

} // namespace halvoro
