#pragma once

#include "ui/items/common/FollowsItems.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/items/common/LightSet.h"

#include <memory>
#include <vector>

class QAbstractButton;
class QStackedWidget;

namespace halvoro {

class CircleColorPicker;
class ColorDisc;
class ColorSwatch;
class ItemRow;
class Rgb;
class RgbSliders;
class RgbSlotGrid;
class TrailingDebounce;

// The control of one RGB light or of a group of them: a hue ring (or, swapped, red, green and
// blue sliders) that colours every light, the "Status" page (output, mode, change time, colour
// count and the colour list's slots), and the sensor and key pages. Every action goes to each
// light in turn; what shows is the master's, redrawn when any of them changes.
class RgbDialog : public FollowsItems<ItemDialog> {
    Q_OBJECT
public:
    using Lights = LightSet<Rgb>;
    // How long the ring's colour must stay before it is sent.
    static constexpr int kRingQuietMs = 250;

    RgbDialog(Lights lights, const ItemDialogContext& context);
    ~RgbDialog() override;

    CircleColorPicker* ring() const { return ring_; }
    RgbSliders* sliders() const { return sliders_; }
    ColorDisc* disc() const { return disc_; }
    QAbstractButton* swapButton() const { return swap_; }
    // Whether the sliders show rather than the ring.
    bool showsSliders() const;
    // The "Status" page's rows: output, mode, change time, colour count.
    const std::vector<ItemRow*>& statusRows() const { return statusRows_; }
    // One card per slot of the master's colour count, in slot order.
    std::vector<ColorSwatch*> slotCards() const;
    // The rows of the sensor and key pages, in page order.
    const std::vector<ItemRow*>& rows() const { return rows_; }

private:
    struct Controls;
    static Controls makeControls(const Lights& lights, const ItemDialogContext& context);
    RgbDialog(Lights lights, const ItemDialogContext& context, Controls controls);
    void redraw() override;

    Lights lights_;
    QStackedWidget* pickers_;
    CircleColorPicker* ring_;
    RgbSliders* sliders_;
    ColorDisc* disc_;
    QAbstractButton* swap_;
    std::vector<ItemRow*> statusRows_;
    RgbSlotGrid* slotGrid_;
    std::vector<ItemRow*> rows_;
    // Owned here until the dialog goes; a colour still pending then is sent after it.
    TrailingDebounce* ringSend_;
    // The redraw a chosen slot colour asks for; emptied when the dialog goes.
    std::shared_ptr<std::function<void()>> redrawHook_;
};

} // namespace halvoro
