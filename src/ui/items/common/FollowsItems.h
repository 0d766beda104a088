#pragma once

#include "core/model/item/Item.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace halvoro {

// The base of an item kind's dialog, over the frame it shows in (`ItemDialog`,
// `BaseDialogStructure`, `AutoHeightDialog`) or of a page or tile that shows more than a paint
// reads: what it shows is read from its items by `redraw()`. A change of an item it follows (the
// item, or every member of the group it shows) runs `itemChanged()`, by default a redraw, for as
// long as the widget lives; nothing is pushed to it.
template <class Frame> class FollowsItems : public Frame {
public:
    using Frame::Frame;
    ~FollowsItems() override {
        // Before the frame's end: a change during it must not reach a dialog already gone.
        for (const auto& [item, connection] : followed_)
            QObject::disconnect(connection);
    }

protected:
    // From now on a change of `item` runs itemChanged(); an item followed already is followed
    // once.
    void follow(const Item& item) {
        // Items gone are forgotten; another item may take the address of one of them.
        std::erase_if(followed_, [](const Followed& each) { return each.first.isNull(); });
        if (entryOf(item) != followed_.end()) return;
        followed_.emplace_back(
            &item, QObject::connect(&item, &Item::changed, this, [this] { itemChanged(); }));
    }
    template <class Kind> void follow(const std::vector<std::shared_ptr<Kind>>& items) {
        for (const auto& item : items)
            follow(*item);
    }
    void unfollow(const Item& item) {
        const auto found = entryOf(item);
        if (found == followed_.end()) return;
        QObject::disconnect(found->second);
        followed_.erase(found);
    }

    // Reads what shows from the items.
    virtual void redraw() = 0;
    // A followed item changed: a redraw, unless the widget first takes news of its own from it.
    virtual void itemChanged() { redraw(); }

private:
    using Followed = std::pair<QPointer<const Item>, QMetaObject::Connection>;
    auto entryOf(const Item& item) {
        return std::find_if(followed_.begin(), followed_.end(),
                            [&item](const Followed& each) { return each.first.data() == &item; });
    }

    std::vector<Followed> followed_;
};

} // namespace halvoro
