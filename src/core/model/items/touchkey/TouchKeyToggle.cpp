/*
 * Builds the eight key slots of a wall panel from its catalogue layout and options, writes them
 * into the board record, sends changes as telegrams and merges what the board reports. The slots
 * are built lazily: writing the record and applying a report both call fillOptions first, and a
 * slot lookup before that finds nothing. Colours and brightnesses change here as soon as they are
 * sent, while scene bindings and locks change when the board reports them. Reports write into the
 * same slots that the record is later written from.
 */
#include "core/model/items/touchkey/TouchKeyToggle.h"

#include "core/model/User.h"
#include "core/model/board/CommandRouter.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/catalogue/ItemType.h"
#include "core/model/catalogue/TouchKeyType.h"
#include "core/model/catalogue/Version.h"
#include "core/model/catalogue/VersionDefault.h"
#include "core/model/item/ItemKind.h"
#include "core/model/items/common/ColorJson.h"
#include "core/model/session/SessionContext.h"
#include "core/protocol/bridge/COMM_BR_GET_SCENE.h"
#include "core/protocol/telegram/TOUCH_KEY_LOCK_KEYS.h"
#include "core/protocol/telegram/TOUCH_KEY_UPDATE_LONG_SCENE.h"
#include "core/protocol/telegram/TOUCH_KEY_UPDATE_OPTIONS.h"
#include "core/protocol/telegram/TOUCH_KEY_UPDATE_SCENE.h"
#include "core/support/AppLogger.h"
#include "core/support/DecimalText.h"
#include "core/support/JsonRead.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace halvoro {

HALVORO_ITEM_KIND(touchKey, TouchKeyToggle);
namespace {

constexpr int keyCount = 8;
constexpr std::int64_t firstShortKeyTableVersion = 33;

// A key's board fields, needed in the full form.
Json requiredField(const std::optional<std::int64_t>& value) {
    // Only the full form of the key table calls this, so a slot whose bound item was not found can
    // still be written in the short form.
    if (!value) throw std::runtime_error("touch key without its bound item");
    return *value;
}

// The scene's id as the board takes it; none, logged, for an id that is not a number.
std::optional<std::int64_t> sceneNumber(std::int64_t itemId, const std::string& sceneId) {
    const auto number = parseDecimal(sceneId);
    if (!number)
        AppLogger::d(QStringLiteral("touch key %1: scene id \"%2\" is not a number")
                         .arg(itemId)
                         .arg(QString::fromStdString(sceneId)));
    return number;
}

// The integer under `key`, or none when it is absent or of another type.
std::optional<std::int64_t> integerOrNone(const Json& object, std::string_view key) {
    const Json* value = json::find(object, key);
    // A value parsed from 3.0 is floating point to the JSON library, so it yields none as well,
    // without throwing.
    if (!value || !value->is_number_integer()) return std::nullopt;
    return value->get<std::int64_t>();
}

} // namespace

TouchKeyToggle::TouchKeyToggle(ItemRecord item) : Item(std::move(item)) {}

TouchKeyToggle::~TouchKeyToggle() = default;

const TouchKeyType* TouchKeyToggle::getTouchKeyType() const {
    const User* user = context ? context->user() : nullptr;
    if (!user) return nullptr;
    std::string variantTitle;
    if (const KnxDevice* board = getDevice())
        if (const VersionDefault* variant = board->getVersionDefault())
            variantTitle = variant->title.value_or("");
    const Json* typeId = option("touch_key_type_id");
    // The first entry that matches in either way wins, so the order of the account's list decides
    // when one entry matches by id and another by title.
    for (const auto& type : user->touchKeyTypes)
        if (type && ((typeId && *typeId == type->id) || type->name == variantTitle))
            return type.get();
    return nullptr;
}

std::vector<std::int64_t> TouchKeyToggle::defaultItemIds(const Building& building) const {
    std::vector<const Item*> candidates;
    // Channel 0 means the item has none, and the panel leaves itself out so that no key binds to
    // its own panel.
    for (const auto& item : building.items())
        if (item && item.get() != this && item->deviceId == deviceId && item->on != 0)
            candidates.push_back(item.get());
    // The sort is stable, so items sharing a channel keep the building's order and the default
    // bindings come out the same each time. Channels 3, 1, 2 are bound as 1, 2, 3.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Item* a, const Item* b) { return a->on < b->on; });
    std::vector<std::int64_t> ids;
    for (const Item* candidate : candidates)
        ids.push_back(candidate->id);
    return ids;
}

TouchKey TouchKeyToggle::buildKey(std::int64_t number, std::int64_t code, const Json& boundId,
                                  const Building& building) const {
    TouchKey key{.key = number, .functionCode = code};
    // An unused slot keeps its number but takes no item, even if the options name one for it.
    if (code == 0) return key;
    // A toggle key with a null id is treated as a scene key, yet functionCode stays Toggle, and
    // that code is what writeOptions puts in "type". This arises only with key options: without
    // them fillOptions passes 0, not null, once the candidates run out.
    if (code == static_cast<std::int64_t>(TouchKeyFunction::Toggle) && boundId.is_null()) {
        key.type = TouchKeyFunction::Scene;
        return key;
    }
    // A mistyped id throws out of the build loop in fillOptions; the slots before it are kept.
    if (!boundId.is_null() && !boundId.is_number_integer())
        json::wrongType("key item id", "an integer");
    key.id = boundId.is_null() ? 0 : boundId.get<std::int64_t>();
    key.type = touchKeyFunctionOf(code);
    if (boundId.is_null()) return key;
    const auto bound = building.findItem(key.id);
    const ItemType* kind = bound ? bound->itemType() : nullptr;
    const KnxDevice* board = bound ? bound->getDevice() : nullptr;
    // The slot keeps its id and function when the item, its kind or its board is unknown. The four
    // board fields below are filled together or not at all.
    if (!kind || !board) {
        AppLogger::d(QStringLiteral("touch key %1: item %2 not found").arg(number).arg(key.id));
        return key;
    }
    key.dt = kind->dt;
    key.ot = kind->ot;
    key.add = board->address;
    key.on = bound->on;
    return key;
}

void TouchKeyToggle::fillOptions() {
    if (options && options->empty()) options.reset();
    // Even one slot counts as built. Rebuilding would discard the scene bindings and locks that
    // reports have written into the slots.
    if (!keys.empty()) return;
    // Failures stop here rather than reaching the callers, so onUpdateItem can still apply colours
    // and brightnesses to a panel that has no slots.
    try {
        const bool hasKeyOptions = options && !options->empty();
        const TouchKeyType* layout = getTouchKeyType();
        if (!layout) throw std::runtime_error("no touch key layout");
        const Building* building = getBuilding();
        if (!building) throw std::runtime_error("no building");
        // Only a panel without key options needs the candidates: gathering them walks the
        // whole building, once per panel.
        const std::vector<std::int64_t> defaults =
            hasKeyOptions ? std::vector<std::int64_t>() : defaultItemIds(*building);
        // Index of the candidate to hand out next. With candidates 10, 11, 12 and the functions
        // Toggle, Toggle, DimInc, Toggle, the keys get 10, 11, 12, 12: DimInc reads the third
        // candidate without using it up.
        std::size_t nextDefault = 0;
        for (int number = 1; number <= keyCount; ++number) {
            // The access is checked: a layout with fewer than eight codes throws here, and the
            // slots already built remain.
            const std::int64_t code = layout->keys.at(static_cast<std::size_t>(number - 1));
            Json boundId;
            if (hasKeyOptions)
                boundId = optionOrNull("key_" + std::to_string(number) + "_item_id");
            else
                boundId = nextDefault < defaults.size() ? defaults[nextDefault] : 0;
            keys.push_back(buildKey(number, code, boundId, *building));
            // Without options the toggle keys take the candidates in order, and every other
            // key shares the candidate of the next toggle key.
            if (code == static_cast<std::int64_t>(TouchKeyFunction::Toggle)) ++nextDefault;
        }
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("touch keys of %1 not built: %2").arg(id).arg(error.what()));
    }
}

void TouchKeyToggle::writeOptions(JsonWriter& out) {
    // This must come before the test below, because it also turns empty options into absent ones.
    fillOptions();
    if (!options || options->empty()) return;
    const KnxDevice* board = getDevice();
    const Version* version = board ? board->getVersion() : nullptr;
    // The version and the layout are both checked before the first write, so a panel lacking
    // either leaves the writer untouched.
    if (!version) throw std::runtime_error("touch key board without version");
    const TouchKeyType* layout = getTouchKeyType();
    if (!layout) throw std::runtime_error("no touch key layout");
    const bool longTable = version->id < firstShortKeyTableVersion;
    out.beginObject().key("keys").beginArray();
    for (const TouchKey& key : keys) {
        // The raw code decides, not the type: a slot with code 16 has type NoFunction but is still
        // written, with its 16.
        if (!longTable && key.functionCode == 0) continue;
        out.beginObject().member("id", key.id).member("key", key.key);
        out.member("type", key.functionCode);
        if (longTable) {
            out.member("dt", requiredField(key.dt)).member("ot", requiredField(key.ot));
            out.member("add", requiredField(key.add)).member("on", requiredField(key.on));
        }
        out.endObject();
    }
    out.endArray();
    out.key("group").beginObject().member("id", layout->touchKeyGroupId).endObject();
    out.endObject();
}

void TouchKeyToggle::sendOptionsCommand(SendOptionsType kind, const TouchKeyOptionsChange& change,
                                        bool all) {
    // The change is merged into the panel first, so the telegram below carries a full set of
    // options and an empty change resends the current ones.
    keyBrightness = change.keyBr.value_or(keyBrightness);
    logoBrightness = change.logoBr.value_or(logoBrightness);
    logoColor = change.logoColor.value_or(logoColor);
    offColor = change.offColor.value_or(offColor);
    onColor = change.onColor.value_or(onColor);
    // The views follow at once, without waiting for the board. If its report then brings the same
    // values, onUpdateItem finds no difference and does not redraw.
    updateViews();
    TouchKeyOptions sent;
    // The time-out is not part of a change; the panel's current one goes along unaltered.
    sent.lockTimeout = lockTimeout;
    sent.onColor = channelsOf(onColor);
    sent.offColor = channelsOf(offColor);
    sent.logoColor = channelsOf(logoColor);
    sent.keyBrightness = keyBrightness;
    sent.logoBrightness = logoBrightness;
    sendTelegram(TOUCH_KEY_UPDATE_OPTIONS(id, static_cast<std::int64_t>(kind), sent, all).toJson());
}

void TouchKeyToggle::applyTo(bool all) {
    if (all) {
        // One telegram from this panel is enough here, since the board itself spreads the options.
        sendOptionsCommand(SendOptionsType::All, {}, true);
        return;
    }
    const Building* building = getBuilding();
    if (!building) return;
    // Every field is set, so each panel takes over all five values. The lock time-out is not among
    // them, and each panel sends its own.
    TouchKeyOptionsChange mine;
    mine.keyBr = keyBrightness;
    mine.logoBr = logoBrightness;
    mine.logoColor = logoColor;
    mine.offColor = offColor;
    mine.onColor = onColor;
    // A copy: a redraw may change the building's items.
    for (const auto& item : std::vector(building->items())) {
        // The cast gives null for items of other kinds and for empty entries, so both are passed
        // over.
        const auto panel = std::dynamic_pointer_cast<TouchKeyToggle>(item);
        if (panel && panel->regionId == regionId)
            panel->sendOptionsCommand(SendOptionsType::All, mine);
    }
}

void TouchKeyToggle::sendScenarioCommand(std::int64_t key, const std::string& sceneId) const {
    // The slot itself is not touched; its binding changes when the board's "scenes" report
    // arrives.
    if (const auto scene = sceneNumber(id, sceneId))
        sendTelegram(TOUCH_KEY_UPDATE_SCENE(id, key, *scene).toJson());
}

void TouchKeyToggle::sendLongScenarioCommand(std::int64_t key, const std::string& sceneId) const {
    if (const auto scene = sceneNumber(id, sceneId))
        sendTelegram(TOUCH_KEY_UPDATE_LONG_SCENE(id, key, *scene).toJson());
}

void TouchKeyToggle::sendLockButtons(const TouchKeyLocks& keyLocks, std::int64_t timeout) const {
    std::vector<std::int64_t> locked;
    // A key that cannot be locked has no flag and counts as unlocked: 1 true, 2 none, 3 false, 4
    // true sends the list 1, 4.
    for (const auto& [key, flag] : keyLocks)
        if (flag.value_or(false)) locked.push_back(key);
    sendTelegram(TOUCH_KEY_LOCK_KEYS(id, locked, timeout).toJson());
}

void TouchKeyToggle::requestScenesWhenNone() const {
    const Building* building = getBuilding();
    if (!building || !building->scenarios.empty() || !context || !context->router) return;
    // The request goes to the building's own board, which need not be the board this panel hangs
    // on.
    if (KnxDevice* mainBoard = building->getDevice())
        context->router->send(COMM_BR_GET_SCENE(), mainBoard);
}

const TouchKey* TouchKeyToggle::keyNumbered(std::int64_t number) const {
    for (const TouchKey& key : keys)
        if (key.key == number) return &key;
    return nullptr;
}

TouchKey* TouchKeyToggle::slotNumbered(std::int64_t number) {
    // Casting const away is sound because this method is not const, so the slots it reaches are
    // not const either.
    return const_cast<TouchKey*>(std::as_const(*this).keyNumbered(number));
}

void TouchKeyToggle::onUpdateItem(const Json& json, const Command*) {
    fillOptions();
    const auto shown = [this] {
        // A slot without a long scene compares as 0, so a report that merely turns none into 0
        // causes no redraw.
        std::vector<std::tuple<std::int64_t, std::int64_t, bool>> slots;
        for (const TouchKey& key : keys)
            slots.emplace_back(key.id, key.longScene.value_or(0), key.locked);
        return std::tuple(onColor.argb(), offColor.argb(), logoColor.argb(), keyBrightness,
                          lockTimeout, lockable, logoBrightness, std::move(slots));
    };
    const auto before = shown();
    if (const Json* color = json::optionalObject(json, "onColor")) onColor = opaqueColorOf(*color);
    if (const Json* color = json::optionalObject(json, "offColor"))
        offColor = opaqueColorOf(*color);
    if (const Json* color = json::optionalObject(json, "logoColor"))
        logoColor = opaqueColorOf(*color);
    // The current value is the fallback, so a key missing from the report changes nothing.
    keyBrightness = json::integer(json, "keyBrightness", keyBrightness);
    lockTimeout = json::integer(json, "lockTimeout", lockTimeout);
    // Presence is tested separately, so a report without this key leaves lockable as it stands.
    if (json::find(json, "lockable")) lockable = json::isIntegerOne(json, "lockable");
    logoBrightness = json::integer(json, "logoBrightness", logoBrightness);
    if (const Json* scenes = json::optionalList(json, "scenes")) applyScenes(*scenes);
    if (const Json* locks = json::optionalList(json, "lockStatus")) applyLocks(*locks);
    // Only a change redraws: the board's other messages reach the panel too.
    if (shown() != before) updateViews();
}

void TouchKeyToggle::applyScenes(const Json& scenes) {
    for (const Json& entry : scenes) {
        const auto number = integerOrNone(entry, "key");
        const auto scene = integerOrNone(entry, "scene");
        TouchKey* slot = number ? slotNumbered(*number) : nullptr;
        if (!slot || !scene) continue;
        // The reported scene replaces the id the slot was built with, and the next writeOptions
        // writes it out.
        slot->id = *scene;
        // The long scene is not kept from before: an entry without an integer one clears it to 0.
        slot->longScene = integerOrNone(entry, "longScene").value_or(0);
    }
}

void TouchKeyToggle::applyLocks(const Json& lockStatus) {
    // The report is the full set of locked keys, so all locks are dropped first. A list of 2 and 5
    // leaves just those locked, an empty list none. Numbers without a slot are ignored.
    for (TouchKey& key : keys)
        key.locked = false;
    for (const Json& number : lockStatus)
        if (number.is_number_integer())
            if (TouchKey* slot = slotNumbered(number.get<std::int64_t>())) slot->locked = true;
}

std::span<const std::string_view> TouchKeyToggle::messageKeys() const {
    // These are the keys onUpdateItem reads; one added there belongs here too.
    static constexpr std::string_view read[] = {"onColor",        "offColor",    "logoColor",
                                                "keyBrightness",  "lockTimeout", "lockable",
                                                "logoBrightness", "scenes",      "lockStatus"};
    return read;
}

} // namespace halvoro
