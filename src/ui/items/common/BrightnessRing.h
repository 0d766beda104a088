#pragma once

#include "ui/toolkit/controls/CircularSlider.h"

#include <QColor>

namespace halvoro {

// The amber ring of a light's brightness, 0 to 100 over the toolkit's default arc.
inline CircularSlider::Look brightnessRingLook(QColor track) {
    return {.track = track, .progress = QColor(0xFF, 0xC1, 0x07)};
}

} // namespace halvoro
