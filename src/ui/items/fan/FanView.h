#pragma once

#include "ui/items/common/TurningPicture.h"

namespace halvoro {

class Fan;

// A fan's tile: its picture, turning while the fan runs.
class FanView : public TurningPicture {
    Q_OBJECT
public:
    explicit FanView(const Fan& fan, QWidget* parent = nullptr);
};

} // namespace halvoro
