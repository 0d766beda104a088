#pragma once

#include "ui/items/common/FollowsItems.h"
#include "ui/items/common/ItemDialog.h"

#include <array>
#include <memory>

namespace halvoro {

class ItemRow;
class TouchKeyToggle;
class TouchKeyToggleView;

// The control of a touch-key panel: its labelled key grid (a scene key takes its scenes there),
// and a page of the key lock, the logo, on and off colours, the night brightness of keys and
// logo, and the two ways of saving the settings to more panels. Each change goes to the panel,
// which keeps it at once; the dialog redraws whenever the panel changes. The logo rows show only
// for boards of version 33 and below, the key lock only while the panel reports locks.
class TouchKeyToggleDialog : public FollowsItems<ItemDialog> {
    Q_OBJECT
public:
    enum class Row {
        KeyLock,
        LogoColor,
        OnColor,
        OffColor,
        KeyBrightness,
        LogoBrightness,
        SaveForAll,
        SaveForRegion,
    };
    static constexpr std::size_t kRows = 8;

    TouchKeyToggleDialog(std::shared_ptr<TouchKeyToggle> panel, const ItemDialogContext& context);

    TouchKeyToggleView* keys() const { return keys_; }
    ItemRow* row(Row which) const { return rows_[static_cast<std::size_t>(which)]; }

private:
    struct Controls;
    static Controls makeControls(const std::shared_ptr<TouchKeyToggle>& panel,
                                 const ItemDialogContext& context);
    TouchKeyToggleDialog(std::shared_ptr<TouchKeyToggle> panel, const ItemDialogContext& context,
                         Controls controls);
    void redraw() override;

    std::shared_ptr<TouchKeyToggle> panel_;
    TouchKeyToggleView* keys_;
    std::array<ItemRow*, kRows> rows_;
};

} // namespace halvoro
