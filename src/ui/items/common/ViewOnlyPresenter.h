#pragma once

#include "ui/building/ItemPresenter.h"

#include <functional>

namespace halvoro {

// The presenter of a kind whose tiles only show it: a sensor the user reads, not works. A tap and
// a long press do nothing.
class ViewOnlyPresenter final : public ItemPresenter {
public:
    using MakeView = std::function<QWidget*(Item& item)>;

    explicit ViewOnlyPresenter(MakeView makeView) : makeView_(std::move(makeView)) {}

    QWidget* makeView(Item& item) const override { return makeView_(item); }
    void onClick(const std::shared_ptr<Item>&, QWidget*) const override {}
    void onLongClick(const std::shared_ptr<Item>&, QWidget*) const override {}

private:
    MakeView makeView_;
};

} // namespace halvoro
