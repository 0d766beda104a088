#pragma once

#include "ui/items/common/FollowsItems.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/items/common/StripLightParts.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QLabel;
class QSlider;

namespace halvoro {

class ItemRow;
class Stair;

// The control of a stair light: its picture (a tap switches it), a brightness slider for a dim
// or single-colour light or red, green and blue sliders for an RGB one, and the "Status" page of
// its sensor-driven settings and effect. Every setting goes to the board; what shows is what the
// board last reported.
class StairDialog : public FollowsItems<ItemDialog> {
    Q_OBJECT
public:
    struct Parts {
        std::shared_ptr<Stair> stair;
        // Opens the light's installation settings over `from`.
        std::function<void(const std::shared_ptr<Stair>& stair, QWidget* from)> configure{};
        std::function<void(const std::string& tag)> showHelp{};
    };

    StairDialog(Parts parts, const ItemDialogContext& context);

    StripLightFace* face() const { return face_; }
    QWidget* picture() const;
    // Null for a light without a brightness.
    QSlider* brightness() const { return face_->brightness(); }
    QLabel* brightnessText() const { return face_->brightnessText(); }
    // Red, green and blue; empty for a light that is not RGB.
    const std::vector<QSlider*>& colourSliders() const { return face_->colourSliders(); }
    // The "Status" page's rows, in page order.
    const std::vector<ItemRow*>& rows() const { return rows_; }
    QAbstractButton* settingsButton() const { return settings_; }

private:
    struct Controls;
    static Controls makeControls(const Parts& parts, const ItemDialogContext& context);
    StairDialog(Parts parts, const ItemDialogContext& context, Controls controls);
    void itemChanged() override;
    void redraw() override;

    std::shared_ptr<Stair> stair_;
    StripLightFace* face_;
    std::vector<ItemRow*> rows_;
    QAbstractButton* settings_;
};

} // namespace halvoro
