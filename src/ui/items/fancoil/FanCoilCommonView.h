#pragma once

#include "ui/items/common/ClimateTileView.h"

namespace halvoro {

class FanCoilCommonInterface;

// The tile of a fan coil, air conditioner, thermostatic controller or multi-speed fan: a sun for
// heating or a snowflake for cooling over its fan, which turns while the unit is on, beside the
// upper end of its set point.
class FanCoilCommonView : public ClimateTileView {
    Q_OBJECT
public:
    FanCoilCommonView(const FanCoilCommonInterface& unit, const QColor& textColor,
                      QWidget* parent = nullptr);
};

} // namespace halvoro
