#pragma once

#include <QEasingCurve>

namespace halvoro {

// The curve a·t² + b·t + c with a = 0, b = 0 and c = 1: it gives 1 for every t, so a hero
// transition scaled by it flies its content at full size.
struct PeakQuadraticCurve {
    static constexpr double a = 0;
    static constexpr double b = 0;
    static constexpr double c = 1;

    static qreal transform(qreal t) { return a * t * t + b * t + c; }
    // The curve as an easing curve for Qt's animations.
    static QEasingCurve easingCurve() {
        QEasingCurve curve;
        curve.setCustomType(&transform);
        return curve;
    }
};

} // namespace halvoro
