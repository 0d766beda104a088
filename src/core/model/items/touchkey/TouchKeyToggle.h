#pragma once

#include "core/model/item/Color.h"
#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"
#include "core/model/items/touchkey/SendOptionsType.h"
#include "core/model/items/touchkey/TouchKey.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace halvoro {

// The options a touch-key dialog changes; each one left out stays as the panel has it.
struct TouchKeyOptionsChange {
    std::optional<std::int64_t> keyBr;
    std::optional<std::int64_t> logoBr;
    std::optional<Color> logoColor;
    std::optional<Color> offColor;
    std::optional<Color> onColor;
};

// The lock state of each key slot as the lock dialog edits it, in slot order: true locked, false
// not, none for a key that cannot be locked.
using TouchKeyLocks = std::vector<std::pair<std::int64_t, std::optional<bool>>>;

class Building;
class TouchKeyType;

// A wall touch-key panel: up to eight keys whose functions come from the panel's catalogue
// layout, and a lit logo.
class TouchKeyToggle : public Item, public ShowInRegion {
public:
    // Nothing is built at load: the key slots come with their first use (`fillOptions`).
    explicit TouchKeyToggle(ItemRecord item);
    ~TouchKeyToggle() override;

    // Built once by `fillOptions`, which whoever reads them calls first; keys 1 to 8 in order.
    std::vector<TouchKey> keys;
    Color onColor = colors::white;
    Color offColor = colors::black;
    Color logoColor = colors::black;
    // Night brightness of the keys and the logo, in percent.
    std::int64_t keyBrightness = 100;
    std::int64_t logoBrightness = 100;
    // How long a key lock lasts, in milliseconds.
    std::int64_t lockTimeout = 600000;
    bool lockable = false;

    // Makes empty options absent, then builds the key slots unless they exist; without a
    // catalogue layout nothing is built and the next call tries again. Failures are logged; the
    // slots built so far stay.
    void fillOptions();
    // The panel's layout: the signed-in account's entry whose id is the options'
    // "touch_key_type_id" or whose name is the title of the board's variant; null when none.
    const TouchKeyType* getTouchKeyType() const;
    // {"keys", "group": {"id"}}; none when the options are absent or empty. Boards of a
    // version below 33 get every key in full, later ones only the keys with a function. Throws
    // when the board's version, the layout or a full key's board fields are missing.
    void writeOptions(JsonWriter& out) override;

    // Keeps the given options and redraws, then sends every option as it now stands; `kind` names
    // the change, `all` has the board apply the options to all its touch keys.
    void sendOptionsCommand(SendOptionsType kind, const TouchKeyOptionsChange& change = {},
                            bool all = false);
    // `all`: the board applies these options to all its touch keys. Otherwise every touch-key
    // panel of this one's region, this one included, takes its brightnesses and colours and sends
    // them itself.
    void applyTo(bool all);
    // Binds the short or long press of key `key` (1 to 8) to a scene; the scene's id is its
    // decimal text. An id that is not a number sends nothing.
    void sendScenarioCommand(std::int64_t key, const std::string& sceneId) const;
    void sendLongScenarioCommand(std::int64_t key, const std::string& sceneId) const;
    // Locks the keys mapped to true, in the map's order, for `lockTimeout` milliseconds and
    // unlocks the others. The panel's own locks and time-out follow the board's report.
    void sendLockButtons(const TouchKeyLocks& keyLocks, std::int64_t lockTimeout) const;
    // Asks the building's main board for its scene list when the building knows no scene yet:
    // the scene keys need them.
    void requestScenesWhenNone() const;
    // The slot of key `number`; null when the panel has none.
    const TouchKey* keyNumbered(std::int64_t number) const;

    // Applies the board's "onColor", "offColor", "logoColor" ({"r", "g", "b"}, each channel's low
    // 8 bits), "keyBrightness", "lockTimeout", "lockable" (true only for 1), "logoBrightness",
    // "scenes" ([{"key", "scene", "longScene"}]: entries of no slot or without an integer scene
    // are skipped) and "lockStatus" (the locked key numbers), in that order, and redraws when
    // something shown changed. The slots are built first, so that a report before the first
    // drawing lands. Throws
    // json::JsonReadError at the first mistyped key: the keys before it stay applied and nothing
    // is redrawn.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;

private:
    TouchKey* slotNumbered(std::int64_t number);
    void applyScenes(const Json& scenes);
    void applyLocks(const Json& lockStatus);
    TouchKey buildKey(std::int64_t number, std::int64_t code, const Json& boundId,
                      const Building& building) const;
    // The ids of the other items of this board that have a channel, by channel: the items
    // that keys bind by default.
    std::vector<std::int64_t> defaultItemIds(const Building& building) const;
};

} // namespace halvoro
