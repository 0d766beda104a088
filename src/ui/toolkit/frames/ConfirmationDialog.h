#pragma once

#include "core/support/l10n/AppLocalizations.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <functional>

namespace halvoro {

// Asks yes or no: the question in the middle, "Cancel" and "Ok" at the two ends of a row below.
// Either button closes the dialog, then gives its answer (false, true).
class ConfirmationDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    ConfirmationDialog(const QString& message, std::function<void(bool)> onResult,
                       const AppLocalizations& texts, const ThemeColors& theme);

    // 90 % of the window's width, at most 400, by 200, in either orientation.
    static QSizeF dialogSize(QSizeF window);
    QRect placement(QSize area) const override;
};

} // namespace halvoro
