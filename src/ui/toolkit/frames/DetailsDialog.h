#pragma once

#include "core/support/l10n/AppLocalizations.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <functional>

namespace halvoro {

// A notice: the text over one centred "Understand" button, which closes the dialog and then
// runs `onClose`; whatever `onClose` throws is dropped.
class DetailsDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    DetailsDialog(const QString& title, const QString& text, std::function<void()> onClose,
                  const AppLocalizations& texts, const ThemeColors& theme);

    // 90 % of the window's width, at most 500, by 200, in either orientation.
    static QSizeF dialogSize(QSizeF window);
    QRect placement(QSize area) const override;
};

} // namespace halvoro
