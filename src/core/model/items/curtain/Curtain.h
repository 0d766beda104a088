#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ItemTimer.h"
#include "core/model/item/ShowInRegion.h"
#include "core/model/items/curtain/CurtainAxis.h"

namespace halvoro {

// A motorised curtain, shutter or door; its tile animates while the motor runs.
class Curtain : public Item, public ShowInRegion {
public:
    // The motor states, numbered as the commands that ask for them.
    static constexpr std::int64_t kClosing = 1;
    static constexpr std::int64_t kOpening = 2;
    static constexpr std::int64_t kStopped = 3;

    // Reads the axis from the options' "type" and the travel time from "timer".
    explicit Curtain(ItemRecord item);

    // The motor state last reported: 1 closing, 2 opening, anything else stopped.
    std::int64_t state = 0;
    CurtainAxis axis = CurtainAxis::vertical_door;
    // The picture shown, 1 (open) to the axis's frame count (closed).
    int frame = 0;
    // Milliseconds between two pictures of the animation.
    std::int64_t framePeriodMs = 1000;

    // Applies the board's "state": a run restarts from its first picture, any other state
    // freezes the picture. Redraws when the state or the picture changed; throws
    // json::JsonReadError on a mistyped "state", without redrawing.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;
    // DOOR_UPDATE_OUTPUT {"id", "com": 2, "state"}: kClose, kOpen or kStop of that telegram.
    void sendOnOffCommand(std::int64_t motorState) const;
    // With `restart`, an opening run starts from the last picture and a closing one from the
    // first; then the next picture comes one period later while the run is not over.
    void animate(bool restart);
    // A picture is due: the animation has not reached its end.
    bool animating() const { return step_.isActive(); }

    // {"open", "timer"} as the server gave them; an empty object without options.
    void writeOptions(JsonWriter& out) override;

private:
    ItemTimer step_;
};

} // namespace halvoro
