#pragma once

#include "ui/items/common/FollowsItems.h"
#include "ui/items/common/TurningPicture.h"

namespace halvoro {

class Fan;

// A fan's tile: its picture, turning while the fan runs.
class FanView : public FollowsItems<TurningPicture> {
    Q_OBJECT
public:
    explicit FanView(const Fan& fan, QWidget* parent = nullptr);

private:
    void redraw() override;

    const Fan& fan_;
};

} // namespace halvoro
