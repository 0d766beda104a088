#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/toolkit/frames/DialogRoute.h"

#include <functional>

namespace halvoro {

// The presenter of a light (or any output of the same shape): its tile shows a `View` of it, a
// tap runs its `onClick`, a long press runs `beforeOpening` (asking the board for its state)
// and opens its `Dialog` for it, and a group of such lights opens the same dialog for all of
// them when the kind serves groups. `Dialog` takes a `Dialog::Lights` and the dialog context.
template <typename Kind, typename View, typename Dialog>
class LightPresenter final : public ItemPresenter {
public:
    struct Parts {
        std::function<void(const Kind& light)> beforeOpening = {};
        bool servesGroups = true;
    };

    LightPresenter(ItemDialogContext context, Parts parts)
        : context_(context), parts_(std::move(parts)) {}

    QWidget* makeView(Item& item) const override {
        return new View(static_cast<const Kind&>(item));
    }
    void onClick(const std::shared_ptr<Item>& item, QWidget*) const override {
        static_cast<Kind&>(*item).onClick();
    }
    void onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const override {
        const auto light = std::static_pointer_cast<Kind>(item);
        if (parts_.beforeOpening) parts_.beforeOpening(*light);
        DialogRoute::open(from, new Dialog(Dialog::Lights::ofLight(light), context_));
    }
    bool openGroup(const std::shared_ptr<ItemGroup>& group, QWidget* from) const override {
        if (!parts_.servesGroups) return false;
        auto lights = Dialog::Lights::ofGroup(group);
        if (!lights) return false;
        DialogRoute::open(from, new Dialog(std::move(*lights), context_));
        return true;
    }

private:
    ItemDialogContext context_;
    Parts parts_;
};

} // namespace halvoro
