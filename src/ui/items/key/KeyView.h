#pragma once

#include "ui/items/common/ItemPictureView.h"

#include <memory>

namespace halvoro {

class ItemPresenter;
struct ItemDialogContext;

// A wall key's picture in the region tiles: it has no state to show.
class KeyView : public ItemPictureView {
    Q_OBJECT
public:
    explicit KeyView(QWidget* parent = nullptr);
};

std::unique_ptr<ItemPresenter> makeKeyPresenter(const ItemDialogContext& context);

} // namespace halvoro
