#pragma once

#include "core/model/layout/ItemGroup.h"

#include <memory>
#include <optional>
#include <vector>

namespace halvoro {

// The outputs a light's dialog drives: every action goes to each of `all`, in order, through
// its own board; what shows is the master's. Opened for a group, the dialog stands for it.
template <typename Kind> struct LightSet {
    std::vector<std::shared_ptr<Kind>> all;
    std::shared_ptr<Kind> master;
    std::shared_ptr<ItemGroup> group;

    static LightSet ofLight(const std::shared_ptr<Kind>& light) {
        return {{light}, light, nullptr};
    }
    // None unless the group's master and every member are of the kind: such a group cannot be
    // shown by the kind's dialog.
    static std::optional<LightSet> ofGroup(const std::shared_ptr<ItemGroup>& group) {
        LightSet lights{{}, std::dynamic_pointer_cast<Kind>(group->master()), group};
        if (!lights.master) return std::nullopt;
        for (const auto& item : group->items()) {
            auto light = std::dynamic_pointer_cast<Kind>(item);
            if (!light) return std::nullopt;
            lights.all.push_back(std::move(light));
        }
        return lights;
    }

    // Switches every light the way the master is not (on while it is off), each by its own
    // on/off telegram, whatever its own state.
    void switchByMaster() const {
        const bool switchOn = master->st == 0;
        for (const auto& light : all)
            light->sendOnOff(switchOn);
    }
};

} // namespace halvoro
