#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/items/common/ItemPictureView.h"

#include <functional>
#include <memory>

namespace halvoro {

class Auth;
class TouchPanel;

// A wall touch panel's tile picture.
using TouchPanelView = KindPicture<TouchPanel, ImagesList::TouchPanel>;

// A tap asks the panel for its state and opens its access page, for a building administrator
// on a computer that is no wall panel itself; for anyone else it does nothing. A long press
// opens the item's frame dialog.
class TouchPanelPresenter final : public ItemPresenter {
public:
    using OpenPage = std::function<void(const std::shared_ptr<TouchPanel>& panel)>;

    // Without a session or a way to open the page, a tap does nothing.
    TouchPanelPresenter(ItemDialogContext context, const Auth* auth, OpenPage openPage)
        : context_(context), auth_(auth), openPage_(std::move(openPage)) {}

    // Whether a tap on `panel` opens its access page.
    static bool opensAccessPage(const TouchPanel& panel, const Auth& auth);

    QWidget* makeView(Item& item) const override;
    void onClick(const std::shared_ptr<Item>& item, QWidget* from) const override;
    void onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const override;

private:
    ItemDialogContext context_;
    const Auth* auth_;
    OpenPage openPage_;
};

} // namespace halvoro
