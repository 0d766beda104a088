/*
 * Chooses readable text colours by weighing red, green and blue into a luminance and comparing
 * luminances as a ratio.
 */
#include "ui/shell/Contrast.h"

#include <algorithm>
#include <cmath>

namespace halvoro {
namespace {

// The luminance of a colour channel as WCAG defines it, from its sRGB value.
double channelLuminance(int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor& colour) {
    return 0.2126 * channelLuminance(colour.red()) + 0.7152 * channelLuminance(colour.green()) +
           0.0722 * channelLuminance(colour.blue());
}

} // namespace

double contrastRatio(const QColor& first, const QColor& second) {
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    // Taking the larger luminance first makes the order of arguments irrelevant, and 0.05 keeps
    // the divisor above zero for black.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor over(const QColor& top, const QColor& below) {
    const double a = top.alphaF();
    // White at alpha 138 over grey 31 gives 138 + 31 * 117 / 255, about 152.2, so 152.
    const auto mix = [a](int up, int down) { return int(std::lround(up * a + down * (1 - a))); };
    return {mix(top.red(), below.red()), mix(top.green(), below.green()),
            mix(top.blue(), below.blue())};
}

QColor inkOn(const QColor& fill) {
    const QColor dark(0x21, 0x21, 0x21);
    const QColor light(Qt::white);
    // A tie goes to white.
    return contrastRatio(dark, fill) > contrastRatio(light, fill) ? dark : light;
}

} // namespace halvoro
