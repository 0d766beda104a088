#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>

namespace halvoro {

// A colour as hue (degrees, 0 to 360), saturation and lightness (0 to 1).
struct Hsl {
    double hue = 0;
    double saturation = 0;
    double lightness = 0;
};

// The standard HSL-to-RGB rule, each channel rounded to the nearest of 0..255; opaque.
QColor colorFromHsl(const Hsl& hsl);
// The inverse rule on the colour's 8-bit channels (alpha ignored); grey has hue 0.
Hsl hslOf(const QColor& color);
// The colour with its HSL lightness multiplied by 0.8: the outline of a colour disc.
QColor darkened(const QColor& color);

// The hue of the ring under `point` of a box of `box`: the angle from the box's centre, measured
// from 3 o'clock and growing clockwise on the screen, in radians within [0, 2π).
double ringAngleAt(const QPointF& point, const QSizeF& box);
// The top-left corner of a thumb at angle `radians` on a circle of radius `radius` whose box
// starts at the origin: (r·cos θ + r, r + r·sin θ).
QPointF radiansToOffset(double radians, double radius);

} // namespace halvoro
