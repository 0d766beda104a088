#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/toolkit/frames/DialogRoute.h"

#include <QtGlobal>

#include <functional>
#include <memory>

namespace halvoro {

// What a tap or a long press on a kind's tile does.
enum class TileGesture {
    Nothing,
    // The kind's own switch, its `onClick`.
    Switches,
    // The board is asked first (`beforeOpening`), then the kind's dialog opens.
    OpensDialog,
    // The board is asked for the item's state; nothing opens.
    AsksState,
};

// The presenter of a kind whose tap and long press are ordinary, each one of the gestures above:
// a kind registers it in one line, e.g.
//   KindPresenter<Curtain>::make({.view = tileOf<CurtainView>,
//                                 .dialog = dialogOf<CurtainDialog>(context),
//                                 .tap = TileGesture::OpensDialog});
template <class Kind> class KindPresenter final : public ItemPresenter {
public:
    using MakeView = std::function<QWidget*(Kind& item)>;
    using MakeDialog = std::function<QWidget*(const std::shared_ptr<Kind>& item)>;
    struct Parts {
        MakeView view;
        // The small tiles' view; `view` when none.
        MakeView thumbnail{};
        // Needed when a gesture opens it.
        MakeDialog dialog{};
        TileGesture tap = TileGesture::Nothing;
        TileGesture longPress = TileGesture::Nothing;
        // What the board is asked before the dialog opens: the item's state, unless cleared.
        std::function<void(Kind& item)> beforeOpening = [](Kind& item) { item.fullStateRequest(); };
    };

    explicit KindPresenter(Parts parts) : parts_(std::move(parts)) {
        Q_ASSERT(kSwitchable || (parts_.tap != TileGesture::Switches &&
                                 parts_.longPress != TileGesture::Switches));
    }
    static std::unique_ptr<ItemPresenter> make(Parts parts) {
        return std::make_unique<KindPresenter>(std::move(parts));
    }

    QWidget* makeView(Item& item) const override { return parts_.view(static_cast<Kind&>(item)); }
    QWidget* makeThumbnail(Item& item) const override {
        return (parts_.thumbnail ? parts_.thumbnail : parts_.view)(static_cast<Kind&>(item));
    }
    void onClick(const std::shared_ptr<Item>& item, QWidget* from) const override {
        run(parts_.tap, std::static_pointer_cast<Kind>(item), from);
    }
    void onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const override {
        run(parts_.longPress, std::static_pointer_cast<Kind>(item), from);
    }

private:
    static constexpr bool kSwitchable = requires(Kind & item) { item.onClick(); };

    void run(TileGesture gesture, const std::shared_ptr<Kind>& item, QWidget* from) const {
        switch (gesture) {
        case TileGesture::Nothing:
            return;
        case TileGesture::Switches:
            if constexpr (kSwitchable) item->onClick();
            return;
        case TileGesture::AsksState:
            item->fullStateRequest();
            return;
        case TileGesture::OpensDialog:
            if (parts_.beforeOpening) parts_.beforeOpening(*item);
            DialogRoute::open(from, parts_.dialog(item));
            return;
        }
    }

    Parts parts_;
};

// A tile view made of the item alone: `View(item)`.
template <class View>
inline constexpr auto tileOf = [](const auto& item) -> QWidget* { return new View(item); };

// The kind's dialog, made of the item and what it takes of the window (mostly the
// `ItemDialogContext`).
template <class Dialog, class Context> auto dialogOf(Context context) {
    return [context](const auto& item) -> QWidget* { return new Dialog(item, context); };
}

} // namespace halvoro
