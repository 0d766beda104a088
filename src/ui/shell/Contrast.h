#pragma once

#include <QColor>

namespace halvoro {

// How well two opaque colours read one on the other: the WCAG contrast ratio of their relative
// luminances, from 1 (the same) to 21 (black on white); text wants 4.5 or more.
double contrastRatio(const QColor& first, const QColor& second);
// Text on a coloured fill: near-black or white, whichever reads better on `fill`.
QColor inkOn(const QColor& fill);
// `top`, which may be translucent, as it shows painted over the opaque `below`.
QColor over(const QColor& top, const QColor& below);

} // namespace halvoro
