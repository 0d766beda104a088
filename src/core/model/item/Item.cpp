/*
 * Implements what items have in common: their JSON form, their way to the building, board and
 * region they belong to, the sending of telegrams and the intake of log messages. The building,
 * board and region are looked up through the session on each call and not kept, so an item outside
 * a session finds none of them. Outgoing telegrams all pass through `sendCommand`, which offers
 * them to a recording scene before the session's item port. The many one-line methods give the
 * neutral answer of a plain item.
 */
#include "core/model/item/Item.h"

#include "core/model/User.h"
#include "core/model/board/BoardLookup.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/item/ItemPort.h"
#include "core/model/layout/ItemGroupItem.h"
#include "core/model/layout/Region.h"
#include "core/model/session/Auth.h"
#include "core/model/session/SessionContext.h"
#include "core/protocol/bridge/COMM_BR_SEND_TELEGRAM.h"
#include "core/protocol/telegram/FULL_STATE_REQUEST.h"
#include "core/support/AppLogger.h"
#include "core/support/AsciiText.h"
#include "core/support/JsonDocumentWriter.h"
#include "core/support/JsonRead.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace halvoro {
namespace {

constexpr std::int64_t logMessageCom = 19;
// Board addresses are this base plus the board's number.
constexpr std::int64_t boardAddressBase = 0x1100;

// Accepts a number only if it fills the whole trimmed text: " +21.5 " gives 21.5, while "21.5C",
// an empty text, "inf" and an overflowing "1e999" give 0. The plus sign is removed first because
// `std::from_chars` does not accept one.
double decimalNumberIn(std::string_view text) {
    text = trimAscii(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        return 0;
    return value;
}

} // namespace

Item::Item() = default;

Item::Item(ItemRecord record) : ItemRecord(std::move(record)) {
    // The default must be in place before the merge, which would otherwise start without dynamic
    // options.
    if (!dynamicOptions) dynamicOptions = noDynamicOptions();
    mergeDynamicOptionsIntoOptions();
}

// A QObject cannot be copied, so the base is built afresh: the copy has no parent and none of the
// source's signal connections.
Item::Item(const Item& source) : QObject(), ItemRecord(source) {
    // The stored title as `source` answers it: a kind may title itself otherwise.
    storedTitle = source.title();
    if (!dynamicOptions) dynamicOptions = noDynamicOptions();
    mergeDynamicOptionsIntoOptions();
}

Item::~Item() = default;

std::unique_ptr<Item> Item::fromJson(const Json& json) {
    return std::make_unique<Item>(ItemRecord::fromJson(json));
}

// While the building shows technical names, the board number and the channel replace the stored
// name: address 0x1105 with channel 2 gives "5-2". Without a building or a board the stored name
// is used.
std::string Item::name() const {
    const Building* building = getBuilding();
    if (!building || !building->technicalNames) return storedName;
    const KnxDevice* device = getDevice();
    if (!device) return storedName;
    return std::to_string(device->address - boardAddressBase) + "-" + std::to_string(on);
}

std::string Item::title() const {
    return storedTitle;
}

// An exception while writing is logged and answered with an empty object, so callers get no partly
// written item.
Json Item::toJson() const {
    try {
        JsonDocumentWriter out;
        write(out);
        return out.take();
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("item %1 not written: %2").arg(id).arg(error.what()));
        return Json::object();
    }
}

void Item::write(JsonWriter& out) const {
    out.beginObject();
    out.member("hasSchedule", hasSchedule);
    out.member("id", id);
    out.member("building_id", buildingId);
    out.member("item_type_id", itemTypeId);
    out.member("region_id", regionId);
    out.member("v", v);
    out.member("device_id", deviceId);
    out.member("on", on);
    out.member("shared", shared);
    // This is the displayed name, so the technical form is written while the building uses it.
    out.member("name", name());
    out.member("debugName", debugName);
    // Absent options are written as null, but absent dynamic options as an empty object.
    out.key("options");
    options ? out.value(*options) : out.null();
    out.key("dynamicOptions");
    dynamicOptions ? out.value(*dynamicOptions) : out.beginObject().endObject();
    out.member("byKey", byKey);
    out.member("log", logEnabled ? 1 : 0);
    out.endObject();
}

std::vector<LogTag> Item::logTags() const {
    return {};
}

void Item::onUpdateItem(const Json& json, const Command*) {
    onUpdateLog(json);
}

std::span<const std::string_view> Item::messageKeys() const {
    static constexpr std::string_view keys[] = {"com"}; // a log message
    return keys;
}

std::span<const CommandTypes> Item::messageTypes() const {
    return {};
}

// A null document, as when `writeOptions` has nothing to write, becomes an empty `JsonValue`
// instead of a JSON null.
JsonValue Item::generateOptions() {
    JsonDocumentWriter out;
    writeOptions(out);
    Json written = out.take();
    if (written.is_null()) return {};
    return written;
}

void Item::writeOptions(JsonWriter&) {}

void Item::initItem() {}

// The raw pointer does not keep the building alive, so use it at once rather than store it. It is
// null without a session, without a signed-in user or when the user lacks the building.
Building* Item::getBuilding() const {
    const User* user = context ? context->user() : nullptr;
    return user ? user->findBuilding(buildingId).get() : nullptr;
}

KnxDevice* Item::getDevice() const {
    const Building* building = getBuilding();
    return building ? findBoard(*building, deviceId) : nullptr;
}

std::shared_ptr<Region> Item::getRegion() const {
    const Building* building = getBuilding();
    return building ? building->findRegion(regionId) : nullptr;
}

Clock* Item::sessionClock() const {
    return context ? context->clock : nullptr;
}

const ItemType* Item::itemType() const {
    const User* user = context ? context->user() : nullptr;
    return user ? user->findItemType(itemTypeId) : nullptr;
}

bool Item::talksToOwnBoard() const {
    return false;
}

std::optional<AccessTypes> Item::guardingAccess() const {
    return std::nullopt;
}

bool Item::openToAccount() {
    return true;
}

bool Item::carriesRemotes() const {
    return false;
}

ItemMenuEntry Item::menuEntry() const {
    return ItemMenuEntry::None;
}

bool Item::playsMusic() const {
    return false;
}

bool Item::namedInEveryBoardDatabase() const {
    return false;
}

bool Item::keyedAsCooler() const {
    return false;
}

bool Item::sensesPresence() const {
    return false;
}

std::span<const CommandTypes> Item::mainBoardMessageTypes() const {
    return {};
}

// One hidden group membership is enough to hide the item, even if other groups show it. An item in
// no group, or without a building, is visible.
bool Item::visible() const {
    const Building* building = getBuilding();
    if (!building) return true;
    for (const auto& member : building->itemGroupItems)
        if (member && member->itemId == id && !member->isVisible) return false;
    return true;
}

// Tolerates missing options and answers null, unlike the accessors built on `optionsObject`, which
// throw.
const Json* Item::option(std::string_view key) const {
    return options ? json::find(*options, key) : nullptr;
}

const Json& Item::optionsObject() const {
    if (!options) throw std::runtime_error("item " + std::to_string(id) + " has no options");
    return *options;
}

// A missing key gives a JSON null, but an item with no options at all still throws.
Json Item::optionOrNull(std::string_view key) const {
    const Json* value = json::find(optionsObject(), key);
    return value ? *value : Json();
}

void Item::writeOptionOrNull(JsonWriter& out, std::string_view name, std::string_view key) const {
    // The lookup comes before `out.key` because it may throw; a throw then leaves no key without a
    // value in the output.
    const Json* value = json::find(optionsObject(), key);
    out.key(name);
    value ? out.value(*value) : out.null();
}

void Item::writeServerOptions(JsonWriter& out) const {
    out.value(optionsObject());
}

void Item::writeServerOptionsOrEmpty(JsonWriter& out) const {
    options ? out.value(*options) : out.beginObject().endObject();
}

void Item::sendCommand(const Command& command) const {
    // A scene being recorded keeps the item's telegrams: the board link never sees them.
    if (const Building* building = getBuilding(); building && building->recordsTelegram(command))
        return;
    // Without a session or its item port the command is dropped with a debug line; callers are not
    // told.
    ItemPort* port = context ? context->items : nullptr;
    if (!port) {
        AppLogger::d(QStringLiteral("item %1: no board to send to").arg(id));
        return;
    }
    port->send(*this, command);
}

void Item::fullStateRequest() const {
    // A recording building drops the question (Building::recordsTelegram).
    if (!getBuilding()) return;
    sendTelegramCommand(FULL_STATE_REQUEST(id));
}

Json Item::newTelegram(std::int64_t com) const {
    Json telegram = Json::object();
    telegram["id"] = id;
    telegram["com"] = com;
    return telegram;
}

void Item::sendTelegram(Json telegram) const {
    std::vector<Json> packets;
    packets.push_back(std::move(telegram)); // a list made from braces would copy it
    sendCommand(COMM_BR_SEND_TELEGRAM(std::move(packets)));
}

void Item::sendTelegramCommand(const TelegramCommand& telegram) const {
    sendCommand(telegram.carrier());
}

// The result says whether this was a log message, not whether it was kept: a malformed one is
// logged, dropped and still answered with true.
bool Item::onUpdateLog(const Json& json) {
    const Json* com = json::find(json, "com");
    if (!com || *com != logMessageCom) return false;
    try {
        const Json* entries = json::find(json, "log");
        if (!entries || !entries->is_array()) json::wrongType("log", "a list");
        // All entries are checked before the kept log is touched, so a list such as [{}, 5] is
        // refused whole and the old entries stay.
        for (const Json& entry : *entries)
            if (!entry.is_object()) json::wrongType("log", "a list of objects");
        // Unless "append" is true, the message replaces the kept entries; an empty list then
        // clears the log.
        const Json* append = json::find(json, "append");
        if (!append || *append != true) logs.clear();
        for (const Json& entry : *entries)
            addLogEntry(entry);
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("item %1 log message dropped: %2").arg(id).arg(error.what()));
    }
    return true;
}

// The filter runs first, so an entry it refuses never reaches `logs`. True means the entry passed
// the filter and was added.
bool Item::addLogEntry(Json entry) {
    return keepsLogEntry(entry) && logs.add(std::move(entry));
}

bool Item::keepsLogEntry(const Json&) const {
    return true;
}

// Takes a number or a text holding one, so 21 and "21" both give 21.0. Booleans, null, lists and
// objects give 0, which callers cannot tell from a real zero.
double Item::readDoubleValue(const Json& value) {
    if (value.is_number_float()) return value.get<double>();
    if (value.is_number_integer()) return static_cast<double>(value.get<std::int64_t>());
    if (value.is_string()) return decimalNumberIn(value.get_ref<const std::string&>());
    return 0;
}

} // namespace halvoro
