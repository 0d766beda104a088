#pragma once

#include "ui/building/ItemPresenter.h"

#include <functional>
#include <memory>

namespace halvoro {

class Security;

// The alarm panel's tile shows its shield. Every way to its dialog (a tap, a long press, a group
// whose master it is) goes through the entry flow with the panel chosen, so the panel code is
// always asked for.
class SecurityPresenter final : public ItemPresenter {
public:
    using OpenEntry = std::function<void(const std::shared_ptr<Security>& panel, QWidget* from)>;

    explicit SecurityPresenter(OpenEntry openEntry) : openEntry_(std::move(openEntry)) {}

    QWidget* makeView(Item& item) const override;
    void onClick(const std::shared_ptr<Item>& item, QWidget* from) const override;
    void onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const override;
    bool openGroup(const std::shared_ptr<ItemGroup>& group, QWidget* from) const override;

private:
    OpenEntry openEntry_;
};

} // namespace halvoro
