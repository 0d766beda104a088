/*
 * Converts between 8-bit RGB and HSL and does the geometry of a hue ring. Both conversions rest on
 * chroma, the gap between the largest and smallest channel. darkened() goes there and back, so its
 * result is opaque.
 */
#include "ui/toolkit/pickers/HslColor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace halvoro {

namespace {
int channel(double value) {
    return std::clamp(static_cast<int>(std::lround(value * 255)), 0, 255);
}
} // namespace

QColor colorFromHsl(const Hsl& hsl) {
    // Wraps a hue from either side into [0, 360): -30 becomes 330 and 360 becomes 0.
    const double h = std::fmod(std::fmod(hsl.hue, 360) + 360, 360);
    const double s = std::clamp(hsl.saturation, 0.0, 1.0);
    const double l = std::clamp(hsl.lightness, 0.0, 1.0);
    // Hue 30 at saturation 1 and lightness 0.5 has chroma 1, sector 0.5 and x 0.5, which gives
    // (255, 128, 0).
    const double chroma = (1 - std::abs(2 * l - 1)) * s;
    const double sector = h / 60;
    const double x = chroma * (1 - std::abs(std::fmod(sector, 2) - 1));
    double r = 0, g = 0, b = 0;
    if (sector < 1) {
        r = chroma, g = x;
    } else if (sector < 2) {
        r = x, g = chroma;
    } else if (sector < 3) {
        g = chroma, b = x;
    } else if (sector < 4) {
        g = x, b = chroma;
    } else if (sector < 5) {
        r = x, b = chroma;
    } else {
        r = chroma, b = x;
    }
    const double m = l - chroma / 2;
    return QColor(channel(r + m), channel(g + m), channel(b + m));
}

Hsl hslOf(const QColor& color) {
    const double r = color.red() / 255.0;
    const double g = color.green() / 255.0;
    const double b = color.blue() / 255.0;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    const double chroma = high - low;
    const double l = (high + low) / 2;
    // Grey leaves here, before the divisions by chroma.
    if (chroma == 0) return {0, 0, l};
    double h;
    if (high == r)
        h = 60 * std::fmod((g - b) / chroma, 6);
    else if (high == g)
        h = 60 * ((b - r) / chroma + 2);
    else
        h = 60 * ((r - g) / chroma + 4);
    // Red highest with blue above green gives a negative angle: (255, 0, 128) comes to about -30
    // and is turned to 330.
    if (h < 0) h += 360;
    return {h, chroma / (1 - std::abs(2 * l - 1)), l};
}

QColor darkened(const QColor& color) {
    Hsl hsl = hslOf(color);
    hsl.lightness *= 0.8;
    return colorFromHsl(hsl);
}

double ringAngleAt(const QPointF& point, const QSizeF& box) {
    const double turn = 2 * std::numbers::pi;
    const double angle = std::atan2(point.y() - box.height() / 2, point.x() - box.width() / 2);
    // atan2() gives -π to π; straight above the centre, -π/2 becomes 3π/2.
    return std::fmod(angle + turn, turn);
}

QPointF radiansToOffset(double radians, double radius) {
    return {radius * std::cos(radians) + radius, radius + radius * std::sin(radians)};
}

} // namespace halvoro
