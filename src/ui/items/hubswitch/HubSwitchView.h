#pragma once

#include "ui/items/common/ItemPictureView.h"

#include <memory>

namespace halvoro {

class ItemPresenter;
struct ItemDialogContext;

// A hub switch's picture in the region tiles: it has no state to show.
class HubSwitchView : public ItemPictureView {
    Q_OBJECT
public:
    explicit HubSwitchView(QWidget* parent = nullptr);
};

std::unique_ptr<ItemPresenter> makeHubSwitchPresenter(const ItemDialogContext& context);

} // namespace halvoro
