/*
 * Drives a dimmable light: commands carry state and brightness together, and reports bring back
 * what the board settled on. None of the senders changes the item, so the tile waits for the next
 * report. The sensor link is read by its own class and counts as part of what is shown.
 */
#include "core/model/items/dimmer/Dimmer.h"

#include "core/model/item/ItemKind.h"
#include "core/protocol/telegram/DC_UPDATE_OUTPUT.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <algorithm>
#include <tuple>

namespace halvoro {

HALVORO_ITEM_KIND(dimLight, Dimmer);
namespace {
constexpr std::int64_t kFullBrightness = 100;
constexpr std::int64_t kSwitchOnBrightness = 50;
} // namespace

Dimmer::Dimmer(ItemRecord item) : OnOffItem(std::move(item)) {}

Json Dimmer::getOnOffCommand(bool switchOn) const {
    // At brightness 0 this sends 50 for switching off as well as on; a brightness of 30 goes as it
    // is.
    return DC_UPDATE_OUTPUT(id, switchOn ? 1 : 0, br == 0 ? kSwitchOnBrightness : br).toJson();
}

void Dimmer::sendOnOffCommand() const {
    // Unlike getOnOffCommand, this passes a brightness of 0 through.
    sendTelegram(DC_UPDATE_OUTPUT(id, st == 0 ? 1 : 0, br).toJson());
}

void Dimmer::sendBrightness(std::int64_t brightness) const {
    sendTelegram(DC_UPDATE_OUTPUT(id, 1, brightness).toJson());
}

void Dimmer::onUpdateItem(const Json& json, const Command*) {
    const auto shown = [this] {
        // Holds everything a redraw depends on; a new field the tile shows has to be added here,
        // or its changes go unnoticed.
        return std::tuple(st, br, keyId, byKey, sensor.id, sensor.st, sensor.timeout, sensor.onBr,
                          sensor.offBr);
    };
    const auto before = shown();
    const bool logged = onUpdateLog(json);
    st = json::integer(json, "st", st);
    // A reported 130 is stored as 100, so a repeat of it compares equal and does not redraw.
    br = std::min(json::integer(json, "br", br), kFullBrightness);
    keyId = json::integer(json, "keyId", keyId);
    byKey = json::boolean(json, "byKey", byKey);
    if (const Json* sen = json::optionalObject(json, "sen")) sensor.read(*sen);
    // Only a change redraws: the board's other messages reach the dimmer too.
    if (logged || shown() != before) updateViews();
}

std::span<const std::string_view> Dimmer::messageKeys() const {
    static constexpr std::string_view keys[] = {"com", "st", "br", "keyId", "byKey", "sen"};
    return keys;
}

void Dimmer::writeOptions(JsonWriter& out) {
    writeServerOptions(out);
}

} // namespace halvoro
