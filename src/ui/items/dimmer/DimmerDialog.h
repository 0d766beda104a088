#pragma once

#include "ui/items/common/FollowsItems.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/items/common/LightSet.h"
#include "ui/items/dimmer/DimmerView.h"

#include <memory>
#include <vector>

class QLabel;

namespace halvoro {

class CircularSlider;
class Dimmer;
class ItemRow;

// The control of one dimmer or of a group of dimmers: the brightness ring around the master's
// picture (a tap on it switches them all), and the sensor and key pages. Every action goes to
// each dimmer in turn; what shows is the master's, redrawn when any of them changes.
class DimmerDialog : public FollowsItems<ItemDialog> {
    Q_OBJECT
public:
    using Lights = LightSet<Dimmer>;

    DimmerDialog(Lights dimmers, const ItemDialogContext& context);

    CircularSlider* slider() const { return slider_; }
    DimmerView* picture() const { return picture_; }
    QLabel* valueText() const { return value_; }
    // The rows of the sensor and key pages, in page order.
    const std::vector<ItemRow*>& rows() const { return rows_; }

private:
    struct Controls;
    // The brightness ring around the master's picture and value, and the sensor and key pages.
    static Controls makeControls(const Lights& dimmers, const ItemDialogContext& context);
    DimmerDialog(Lights dimmers, const ItemDialogContext& context, Controls controls);
    void redraw() override;

    Lights dimmers_;
    CircularSlider* slider_;
    DimmerView* picture_;
    QLabel* value_;
    std::vector<ItemRow*> rows_;
};

} // namespace halvoro
