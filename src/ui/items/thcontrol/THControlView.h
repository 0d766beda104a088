#pragma once

#include "ui/items/common/ClimateTileView.h"

namespace halvoro {

class THControl;

// A temperature/humidity controller's tile: the quantity's picture over a fan that turns while
// the output works, beside the measured value in the controller's status colour.
class THControlView : public ClimateTileView {
    Q_OBJECT
public:
    explicit THControlView(const THControl& controller, QWidget* parent = nullptr);
};

} // namespace halvoro
