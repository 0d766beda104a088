#pragma once

#include "ui/toolkit/frames/BaseDialogStructure.h"

namespace halvoro {

// The options of the plain item frame: `title`, a close button, `leftBar` on its header, and the
// same `size` in both orientations when given (the default size rule otherwise).
inline BaseDialogStructure::Options titledFrame(QString title, QList<QWidget*> leftBar = {},
                                                std::optional<QSizeF> size = {}) {
    BaseDialogStructure::Options options;
    options.title = std::move(title);
    options.leftBar = std::move(leftBar);
    options.portraitSize = size;
    options.landscapeSize = size;
    return options;
}

} // namespace halvoro
