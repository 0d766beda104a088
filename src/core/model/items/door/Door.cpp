/*
 * Mirrors a door's motor state, last key, schedule flag and sensor link from its board, and sends
 * motor commands. A report is applied field by field and then compared with a snapshot taken
 * beforehand to decide on a redraw. The log column and the options written out use the same states
 * and server values, without touching the item.
 */
#include "core/model/items/door/Door.h"

#include "core/model/item/ItemKind.h"
#include "core/model/items/common/LogTags.h"
#include "core/protocol/telegram/DOOR_UPDATE_OUTPUT.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <tuple>

namespace halvoro {

HALVORO_ITEM_KIND(door, Door);

Door::Door(ItemRecord item) : Item(std::move(item)) {}

void Door::onUpdateItem(const Json& json, const Command*) {
    const auto shown = [this] {
        // The snapshot has to cover each field the tile shows, since a change outside it does not
        // redraw.
        return std::tuple(st, keyId, byKey, hasSchedule, sensor.id, sensor.st, sensor.timeout);
    };
    const auto before = shown();
    const bool logged = onUpdateLog(json);
    // A reset means closed here, and a "st" in the same report then replaces it.
    if (json::find(json, "reset")) st = kClosed;
    st = json::integer(json, "st", st);
    keyId = json::integer(json, "keyId", keyId);
    byKey = json::boolean(json, "byKey", byKey);
    hasSchedule = json::boolean(json, "hasSchedule", hasSchedule);
    if (const Json* sen = json::optionalObject(json, "sen")) {
        // Taken one by one in this order: if "st" is mistyped, the new id is already in place, and
        // the exception skips the redraw below.
        sensor.id = json::requiredInteger(*sen, "id");
        sensor.st = json::requiredInteger(*sen, "st");
        sensor.timeout = json::requiredInteger(*sen, "timeout");
    }
    // Only a change redraws: the board's other messages reach the door too.
    if (logged || shown() != before) updateViews();
}

std::span<const std::string_view> Door::messageKeys() const {
    static constexpr std::string_view keys[] = {"com",   "reset",       "st", "keyId",
                                                "byKey", "hasSchedule", "sen"};
    return keys;
}

void Door::sendOnOffCommand(std::int64_t motorState) const {
    sendTelegram(DOOR_UPDATE_OUTPUT(id, motorState).toJson());
}

std::vector<LogTag> Door::logTags() const {
    // Labelled as the door's states read: 1 closed, 2 open.
    const LogLabel stop{"توقف", colors::indigo};
    // Both 0 and 3 read as stopped, so they share a label. The axis runs to 3, the highest state,
    // and the column is kept out of the charts.
    return {stepLogTag("وضعیت کنترل", "st", colors::blue, 3, false,
                       {{"0", stop},
                        {"3", stop},
                        {"1", {"بستن", colors::red}},
                        {"2", {"باز کردن", colors::green}}})};
}

void Door::writeOptions(JsonWriter& out) {
    // Called before anything is written, so if it throws, the writer has no half-open object.
    optionsObject();
    out.beginObject();
    writeOptionOrNull(out, "open", "open");
    writeOptionOrNull(out, "stop", "stop");
    // Comes from the item's own member, while the other three are copied from the options.
    out.member("close", on);
    writeOptionOrNull(out, "timer", "timer");
    out.endObject();
}

} // namespace halvoro
