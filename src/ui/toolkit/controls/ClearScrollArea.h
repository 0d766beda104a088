#pragma once

#include <QScrollArea>

namespace halvoro {

// `content` in a vertical scroll area without frame or horizontal bar, through which the surface
// below shows (a scroll area fills what it holds unless told otherwise).
QScrollArea* clearScrollArea(QWidget* content);

} // namespace halvoro
