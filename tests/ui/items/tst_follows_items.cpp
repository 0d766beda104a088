// The base of the item kinds' dialogs: which changes of which items redraw them.
#include "core/model/items/swl/Swl.h"
#include "ui/items/common/FollowsItems.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <new>

namespace halvoro {
namespace {

struct CountingDialog : FollowsItems<QWidget> {
    using FollowsItems::follow;
    using FollowsItems::unfollow;
    void redraw() override { ++redraws; }
    int redraws = 0;
};

TEST(FollowsItems, EachChangeOfAFollowedItemRedrawsOnceUntilItIsLeft) {
    const auto master = std::make_shared<Swl>(ItemRecord{});
    const auto member = std::make_shared<Swl>(ItemRecord{});
    CountingDialog dialog;
    dialog.follow(std::vector{master, member});
    dialog.follow(*master);
    master->updateViews();
    EXPECT_EQ(dialog.redraws, 1) << "followed twice, redrawn once";
    member->updateViews();
    EXPECT_EQ(dialog.redraws, 2) << "a group's member redraws too";
    dialog.unfollow(*master);
    master->updateViews();
    EXPECT_EQ(dialog.redraws, 2);
    member->updateViews();
    EXPECT_EQ(dialog.redraws, 3);
}

TEST(FollowsItems, AnItemInThePlaceOfOneGoneIsFollowedAfresh) {
    // An account read anew may put the new item where the old one was.
    alignas(Swl) std::byte place[sizeof(Swl)];
    CountingDialog dialog;
    auto* old = new (place) Swl(ItemRecord{});
    dialog.follow(*old);
    old->~Swl();
    auto* replacement = new (place) Swl(ItemRecord{});
    ASSERT_EQ(static_cast<void*>(replacement), static_cast<void*>(old));
    dialog.follow(*replacement);
    replacement->updateViews();
    EXPECT_EQ(dialog.redraws, 1);
    replacement->~Swl();
}

} // namespace
} // namespace halvoro
