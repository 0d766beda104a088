#pragma once

#include "core/model/items/pixel/StripLight.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/toolkit/pickers/PersianTimePickerDialog.h"
#include "ui/toolkit/pictures/ImageAssets.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QIcon;
class QLabel;
class QSlider;
class QToolButton;
class QVBoxLayout;

namespace halvoro {

class ItemRow;
class TappableView;

// What the dialogs of pixel strips and stair lights share.

// The face of a strip light's dialog: its picture (a tap switches the light), then either a
// brightness slider 0..100 under the brightness as a number, red, green and blue sliders 0..255,
// or no slider. A slider sends when it is released; what shows is what the light last reported.
class StripLightFace : public QWidget {
    Q_OBJECT
public:
    enum class Sliders { none, brightness, colour };
    struct Parts {
        std::shared_ptr<StripLight> light;
        // The light's tile picture; the face owns it.
        QWidget* picture = nullptr;
        Sliders sliders = Sliders::none;
        // Shown under the picture, hidden at first (a note of the light's mode).
        QLabel* note = nullptr;
        // While the brightness slider moves, with its value; the label shows it in any case.
        std::function<void(int value)> onBrightnessMoved{};
    };

    StripLightFace(Parts parts, const ItemDialogContext& context);

    TappableView* picture() const { return picture_; }
    // Null without a brightness slider.
    QSlider* brightness() const { return brightness_; }
    QLabel* brightnessText() const { return brightnessText_; }
    // Red, green and blue; empty without colour sliders.
    const std::vector<QSlider*>& colourSliders() const { return colour_; }
    // The sliders and the brightness shown or hidden together.
    void setSlidersShown(bool shown);
    // The colour sliders not held take the light's colour: they show 0 until the light's first
    // report after the dialog opened.
    void takeColour();
    // The brightness (at most 100 on the slider, as reported in the text) and the picture.
    void redraw();

private:
    std::shared_ptr<StripLight> light_;
    TappableView* picture_;
    QSlider* brightness_ = nullptr;
    QLabel* brightnessText_ = nullptr;
    std::vector<QSlider*> colour_;
};

// The header button of a strip light's dialog (its settings, its help).
QToolButton* stripHeaderButton(const QIcon& icon);

// How a strip light's rows send a setting: the light's own config telegram.
using SendStripConfig = std::function<void(const StripConfigChange& change)>;

// "Smart control", checked while the presence sensor drives the light; a tap turns it over.
ItemRow* smartControlRow(const std::shared_ptr<StripLight>& light, SendStripConfig send,
                         const ItemDialogContext& context);
// The built-in effect; a tap picks one of the first `effectsCount`.
ItemRow* effectRow(const std::shared_ptr<StripLight>& light, SendStripConfig send,
                   const ItemDialogContext& context);
// The step delay (minutes to milliseconds), the time-out (hours to seconds; the light raises one
// below its shortest) and the deactivation time (seconds), each a duration row whose picker
// sends its setting.
ItemRow* stepDelayRow(const std::shared_ptr<StripLight>& light, SendStripConfig send,
                      const ItemDialogContext& context);
ItemRow* timeoutRow(const std::shared_ptr<StripLight>& light, SendStripConfig send,
                    const ItemDialogContext& context);
ItemRow* deactivationRow(const std::shared_ptr<StripLight>& light, SendStripConfig send,
                         const ItemDialogContext& context);
// The absence or presence row: the brightness in percent (`inPercent`) picked on a slider, else
// a swatch of the colour picked in the colour picker.
ItemRow* presenceRow(const std::shared_ptr<StripLight>& light, bool presence, bool inPercent,
                     SendStripConfig send, const ItemDialogContext& context);

} // namespace halvoro
