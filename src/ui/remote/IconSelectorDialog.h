#pragma once

#include "core/support/l10n/Language.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;

namespace halvoro {

class UniversalRemote;

// Picks a remote's icon (its device kind, `viewType`) from a grid of three columns: every kind
// from 1 to 19 but the air conditioner (9), which has screens of its own. A tap closes the
// dialog and hands the id on.
class IconSelectorDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    IconSelectorDialog(const std::shared_ptr<UniversalRemote>& item,
                       std::function<void(std::int64_t)> onSelect, const ThemeColors& theme,
                       Language language);

    // The ids offered, in grid order: ascending for an IR item, descending for any other.
    static std::vector<std::int64_t> iconIds(bool irItem);

    // 90 % of the window, at most 400 by 600.
    static QSizeF dialogSize(QSizeF window);
    QRect placement(QSize area) const override;

    // In grid order; each carries its id as the property "iconId".
    const std::vector<QAbstractButton*>& buttons() const { return buttons_; }

private:
    std::vector<QAbstractButton*> buttons_;
};

// Whether `item` sends IR codes, which orders the pickers of the remote editor.
bool isIrItem(const std::shared_ptr<UniversalRemote>& item);

} // namespace halvoro
