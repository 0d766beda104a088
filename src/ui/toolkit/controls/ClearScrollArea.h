#pragma once

#include <QScrollArea>

namespace halvoro {

// `content` in a vertical scroll area without frame or horizontal bar, through which the surface
// below shows (a scroll area fills what it holds unless told otherwise).
QScrollArea* clearScrollArea(QWidget* content);
// Puts `content` in `scroll`, through both of which the surface below shows; for a scroll area
// whose content is replaced.
void setClearContent(QScrollArea& scroll, QWidget* content);

} // namespace halvoro
