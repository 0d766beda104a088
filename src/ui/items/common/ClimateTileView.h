#pragma once

#include "ui/items/common/FollowsItems.h"
#include "ui/toolkit/pictures/ImageAssets.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace halvoro {

class Item;
class ItemPictureView;
class SevenSegmentDisplay;
class TurningPicture;

// The tile of a climate unit: a narrow column of a symbol over a fan that turns while the unit
// runs, beside a large seven-segment reading scaled to fill its room. Everything is read from
// the item when it changes.
class ClimateTileView : public FollowsItems<QWidget> {
    Q_OBJECT
public:
    struct Parts {
        std::function<ImagesList()> symbol;
        // True starts the fan, false stops it, none leaves it as it is.
        std::function<std::optional<bool>()> running;
        std::function<QString()> reading;
        std::function<QColor()> colour;
    };

    ClimateTileView(const Item& item, Parts parts, QWidget* parent = nullptr);

    ItemPictureView* symbol() const { return symbol_; }
    TurningPicture* fan() const { return fan_; }
    SevenSegmentDisplay* reading() const { return reading_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void redraw() override;
    void place();

    Parts parts_;
    ItemPictureView* symbol_;
    TurningPicture* fan_;
    SevenSegmentDisplay* reading_;
};

} // namespace halvoro
