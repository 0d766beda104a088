#pragma once

#include "core/model/remote/URLayouts.h"
#include "core/model/remote/URRow.h"
#include "core/support/l10n/Language.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;

namespace halvoro {

class UniversalRemote;

// Picks the kind of key group to add to a row that has `space` of its 12 units free: each kind
// that fits is a button holding a preview of its keys on its share of a row, which do not
// react. A tap closes the dialog and hands the kind on; the caller makes the group.
class RemoteLayoutSelectorDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    RemoteLayoutSelectorDialog(const std::shared_ptr<UniversalRemote>& item, std::int64_t space,
                               std::function<void(URLayouts)> onSelect, const ThemeColors& theme,
                               Language language);

    // The kinds offered: those whose flex fits `space`, in the kinds' order for an IR item and
    // in the reverse order for any other.
    static std::vector<URLayouts> offeredKinds(bool irItem, std::int64_t space);

    // 90 % of the window, at most 400 by 900.
    static QSizeF dialogSize(QSizeF window);
    QRect placement(QSize area) const override;

    // In order; each carries its kind's position as the property "layoutKind".
    const std::vector<QAbstractButton*>& buttons() const { return buttons_; }

private:
    // The rows the previews draw; they live as long as the previews.
    std::vector<URRow> previews_;
    std::vector<QAbstractButton*> buttons_;
};

} // namespace halvoro
