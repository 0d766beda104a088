/*
 * Follows a curtain's motor and plays its run as a series of pictures. The options fix the axis
 * and the time per picture once, at construction. After that each reported state goes through
 * animate, which sets the starting picture and then keeps itself going by a timer, one step at a
 * time, until the run ends or another state stops it.
 */
#include "core/model/items/curtain/Curtain.h"

#include "core/model/item/ItemKind.h"
#include "core/protocol/telegram/DOOR_UPDATE_OUTPUT.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <cmath>
#include <tuple>

namespace halvoro {

HALVORO_ITEM_KIND(curtain, Curtain);

Curtain::Curtain(ItemRecord item) : Item(std::move(item)) {
    if (const Json* type = option("type"); type && type->is_string())
        axis = curtainAxisNamed(type->get_ref<const std::string&>()).value_or(axis);
    // Must follow the axis, which sets the frame count; the curtain starts on its last picture,
    // closed.
    frame = curtainAxisFrames(axis);
    // Whole milliseconds, as the timer takes them; an absurd travel time keeps the default.
    if (const Json* timer = option("timer"); timer && timer->is_number()) {
        const double travelMs = timer->get<double>();
        // The bound keeps the cast within the integer's range. A timer of 12000 on a vertical_door
        // with 6 frames gives 2000 ms a picture.
        if (std::isfinite(travelMs) && std::abs(travelMs) < 1e15)
            framePeriodMs = static_cast<std::int64_t>(travelMs) / frame;
    }
}

void Curtain::onUpdateItem(const Json& json, const Command*) {
    const auto shown = [this] { return std::tuple(state, frame); };
    const auto before = shown();
    const bool logged = onUpdateLog(json);
    // A null "state" counts as absent, so a run in progress goes on undisturbed.
    if (const Json* reported = json::find(json, "state"); reported && !reported->is_null()) {
        state = json::integer(json, "state");
        animate(true);
    }
    // Only a change redraws: the board's other messages reach the curtain too.
    if (logged || shown() != before) updateViews();
}

std::span<const std::string_view> Curtain::messageKeys() const {
    static constexpr std::string_view keys[] = {"com", "state"};
    return keys;
}

void Curtain::sendOnOffCommand(std::int64_t motorState) const {
    sendTelegram(DOOR_UPDATE_OUTPUT(id, motorState).toJson());
}

void Curtain::animate(bool restart) {
    const int frames = curtainAxisFrames(axis);
    if (restart && state == kOpening) frame = frames;
    if (restart && state == kClosing) frame = 1;
    // Opening counts down to 1 and closing counts up to the last frame, so a closing run of 6
    // pictures takes five steps.
    const bool due = (state == kOpening && frame > 1) || (state == kClosing && frame < frames);
    if (!due) {
        step_.stop();
        return;
    }
    // Each step moves one picture, redraws, then calls back without restart, which either sets the
    // timer again or stops it at the end.
    step_.restart(*this, framePeriodMs, [this] {
        frame += state == kOpening ? -1 : 1;
        updateViews();
        animate(false);
    });
}

void Curtain::writeOptions(JsonWriter& out) {
    out.beginObject();
    if (hasOptions()) {
        writeOptionOrNull(out, "open", "open");
        writeOptionOrNull(out, "timer", "timer");
    }
    out.endObject();
}

} // namespace halvoro
