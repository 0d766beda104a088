/*
 * Toggles an amplifier by telegram and takes its state from the board's reports, not from the tap
 * itself.
 */
#include "core/model/items/audiopower/AudioPower.h"

#include "core/model/item/ItemKind.h"
#include "core/protocol/telegram/SWC_UPDATE_OUTPUT.h"
#include "core/support/JsonRead.h"

namespace halvoro {

HALVORO_ITEM_KIND(audioPower, AudioPower);

AudioPower::AudioPower(ItemRecord item) : Item(std::move(item)) {}

void AudioPower::sendOnOffCommand() const {
    sendTelegram(SWC_UPDATE_OUTPUT(id, st == 1 ? 0 : 1).toJson());
}

void AudioPower::onUpdateItem(const Json& json, const Command*) {
    const std::int64_t before = st;
    // Kept apart from the state check, so a message that adds to the log redraws even when the
    // state stays the same.
    const bool logged = onUpdateLog(json);
    // Comes before "st", which therefore wins when both are present.
    if (json::find(json, "reset")) st = 0;
    st = json::integer(json, "st", st);
    // Only a change redraws: the board's other messages reach the switch too.
    if (logged || st != before) updateViews();
}

std::span<const std::string_view> AudioPower::messageKeys() const {
    static constexpr std::string_view keys[] = {"com", "reset", "st"};
    return keys;
}

} // namespace halvoro
