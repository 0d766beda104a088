#pragma once

#include "ui/items/common/ItemPictureView.h"

#include <memory>

namespace halvoro {

class ItemPresenter;
class Stair;
struct ItemDialogContext;

// A stair light's tile: its steps lit while its output is on, dark while it is off.
class StairView : public ItemPictureView {
    Q_OBJECT
public:
    explicit StairView(const Stair& stair, QWidget* parent = nullptr);
};

// A tap switches the light; a long press asks the board for its state and opens its dialog.
std::unique_ptr<ItemPresenter> makeStairPresenter(const ItemDialogContext& context);

} // namespace halvoro
