#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/items/common/ItemDialog.h"

#include <functional>

namespace halvoro {

// The presenter of a kind whose tile is its picture alone: a tap runs the kind's `open` or `tap`
// when it has one; otherwise a tap, and always a long press, ask the board for the item's state and
// open the frame's own dialog (name, rename, history).
class PictureTilePresenter final : public ItemPresenter {
public:
    struct Parts {
        std::function<QWidget*(Item& item)> makeView;
        std::function<void(Item& item)> tap{};
        // A tap that opens a screen of the kind over the tile `from`; taken before `tap`.
        std::function<void(const std::shared_ptr<Item>& item, QWidget* from)> open{};
    };

    PictureTilePresenter(Parts parts, ItemDialogContext context)
        : parts_(std::move(parts)), context_(context) {}

    QWidget* makeView(Item& item) const override { return parts_.makeView(item); }
    void onClick(const std::shared_ptr<Item>& item, QWidget* from) const override;
    void onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const override;

private:
    Parts parts_;
    ItemDialogContext context_;
};

} // namespace halvoro
