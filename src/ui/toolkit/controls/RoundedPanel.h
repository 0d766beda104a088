#pragma once

class QColor;
class QWidget;

namespace halvoro {

// A plain widget filled with `fill` and rounded by `radius` pixels: the card or chip that groups
// a few controls. Its children keep their own look: the style is scoped to the panel itself.
QWidget* roundedPanel(const QColor& fill, int radius);

} // namespace halvoro
