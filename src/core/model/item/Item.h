#pragma once

#include "core/model/item/AccessTypes.h"
#include "core/model/item/ItemLog.h"
#include "core/model/item/ItemRecord.h"
#include "core/model/item/ItemTypes.h"
#include "core/model/item/LogTag.h"
#include "core/protocol/CommandTypesFwd.h"
#include "core/support/Json.h"
#include "core/support/JsonValue.h"
#include "core/support/JsonWriter.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace halvoro {

class Building;
class Clock;
class Command;
class ItemType;
class KnxDevice;
class Region;
struct SessionContext;
class TelegramCommand;

// The building menu's entries an item brings: the menu offers one while the building holds an
// item that brings it.
enum class ItemMenuEntry { None, PowerManager, TemperatureAndHumidity, Remotes };

// One controllable or observed channel of a board. The server sends items as generic records;
// the item factory builds each as an object of its typed class, from its record. An item holds no
// pointer to its building or board: it looks them up among the signed-in user's buildings by id
// each time, through its session context, so a replaced user record never leaves it dangling. Its
// views redraw on `changed`.
class Item : public QObject, public ItemRecord {
    Q_OBJECT

public:
    // An item with every default (hasSchedule true, no options).
    Item();
    // The item of `record`, with its dynamic options merged into its options.
    explicit Item(ItemRecord record);
    // Copies the record of `source`, titled as `source` is (not its logs, views or keyId), and
    // merges the dynamic options into the options.
    explicit Item(const Item& source);
    ~Item() override;
    Item& operator=(const Item&) = delete;

    // The generic item of a record; never throws, as `ItemRecord::fromJson`.
    static std::unique_ptr<Item> fromJson(const Json& json);
    // The item of class `Kind` made from `record` as the kind `kind`: each kind's maker (see
    // ItemKind.h) makes its items so. Throws when the class's constructor does.
    template <typename Kind> static std::shared_ptr<Item> made(ItemTypes kind, ItemRecord record) {
        auto item = std::make_shared<Kind>(std::move(record));
        static_cast<Item&>(*item).kind_ = kind;
        return item;
    }

    // The kind the item was made as; nan0 for a generic item.
    ItemTypes kind() const { return kind_; }

    // --- fields beyond the record
    ItemLog logs;
    // The last change sent was not confirmed by the board: it did not answer in time, or the
    // change was held back while it did not. The next state the board reports clears it.
    bool unconfirmed = false;
    std::int64_t keyId = 0;

    // --- virtual operations
    // The stored name, or "<board number>-<channel>" in the building's technical-name mode.
    std::string name() const;
    virtual std::string title() const;
    Json toJson() const;
    // The stored record, written as `toJson()` holds it.
    void write(JsonWriter& out) const;
    virtual std::vector<LogTag> logTags() const;
    // Applies one board update (a packet of a reply, or a recorded scene packet). `command` is
    // the reply it came in, null when applied locally.
    virtual void onUpdateItem(const Json& json, const Command* command = nullptr);
    // The top-level keys of a whole message of its board that `onUpdateItem` reads. A message
    // that has none of them, and is of none of `messageTypes`, would change nothing, so the reply
    // dispatcher does not hand it to the item. A kind that reads more adds its keys.
    virtual std::span<const std::string_view> messageKeys() const;
    // The types of board message whose whole message the item reads whatever keys it holds.
    virtual std::span<const CommandTypes> messageTypes() const;
    // The "options" object of the board database, or none when the kind has none. Throws
    // std::exception when the item's options cannot give it; the database then writes the
    // item without options.
    JsonValue generateOptions();
    // Writes that object, or nothing when the kind has none: the database is written straight
    // as text, without building each item's options as a document first. Throws as above.
    virtual void writeOptions(JsonWriter& out);
    virtual void initItem();

    // --- queries
    Building* getBuilding() const;
    KnxDevice* getDevice() const;
    std::shared_ptr<Region> getRegion() const;
    const ItemType* itemType() const;
    // The clock of the item's own timeouts; null outside a session.
    Clock* sessionClock() const;
    // True for kinds whose commands always go to their own board, whatever the main board's
    // link; the board link picks the board of every other kind.
    virtual bool talksToOwnBoard() const;
    bool visible() const;
    // The value under `key` of the options, or null when there are no options or no such key.
    const Json* option(std::string_view key) const;

    // --- family traits
    // What code elsewhere asks of a kind, answered by the kind's own class (a neutral answer
    // here): a new kind that belongs to a family is found without editing the family's users.
    // The building right that guards the item; none when the building's own rights alone do.
    virtual std::optional<AccessTypes> guardingAccess() const;
    // Whether the signed-in account may use the item itself, beyond the building's rights (an
    // alarm panel admits its own users only).
    virtual bool openToAccount();
    // The item sends the codes of the building's virtual remotes (a universal remote): the
    // remotes show beside such an item, and while a scene is recorded it has no tile.
    virtual bool carriesRemotes() const;
    // The building menu's entry the item brings; None for most.
    virtual ItemMenuEntry menuEntry() const;
    // A music player: its board speaks on the music topic, and a scene records what it plays
    // (by its channel) rather than its telegrams.
    virtual bool playsMusic() const;
    // Every board database names the item, not only a full one.
    virtual bool namedInEveryBoardDatabase() const;
    // A wall key bound to the item drives it as a cooler: its fast and pump channels with it.
    virtual bool keyedAsCooler() const;
    // The item reports presence (`presenceSensed`): the building screens hear it.
    virtual bool sensesPresence() const;
    // The types of its building's main board's messages that the item hears whichever board
    // carries it (an alarm panel's replies); the building's first such item hears each.
    virtual std::span<const CommandTypes> mainBoardMessageTypes() const;
    bool hasOptions() const { return options.hasValue(); }

    // --- operations
    void sendCommand(const Command& command) const;
    // Sends `telegram` as the only packet of a COMM_BR_SEND_TELEGRAM.
    void sendTelegram(Json telegram) const;
    // The same for a telegram of a known kind, which tells whether it only asks the board.
    void sendTelegramCommand(const TelegramCommand& telegram) const;
    // Asks the board for the item's every state value; not while its building records a scene.
    void fullStateRequest() const;
    // Takes a log message ("com" 19) into `logs`: its entries after those kept when "append" is
    // true, else in their place; true when the message was one. A message whose list does not
    // read changes nothing.
    bool onUpdateLog(const Json& json);
    // Keeps `entry` in `logs` when the kind keeps it and no entry of its time stamp is there.
    bool addLogEntry(Json entry);
    static double readDoubleValue(const Json& value);

    // --- views
    // Tells the item's views that it changed.
    void updateViews() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();
    // Presence was sensed at the item (a kind that `sensesPresence`).
    void presenceSensed();

protected:
    // Whether the kind keeps a log entry of its board; the base keeps every one.
    virtual bool keepsLogEntry(const Json& entry) const;
    // A telegram of this item: {"id", "com"}, to which the caller adds its own keys.
    Json newTelegram(std::int64_t com) const;
    // Writes the options unchanged; throws when the item has none.
    void writeServerOptions(JsonWriter& out) const;
    // Writes the options unchanged, or an empty object when the item has none.
    void writeServerOptionsOrEmpty(JsonWriter& out) const;
    // The options object; throws when the item has none.
    const Json& optionsObject() const;
    // The value under `key` of the options, or null when it is missing.
    Json optionOrNull(std::string_view key) const;
    // Writes that value as the member `name`.
    void writeOptionOrNull(JsonWriter& out, std::string_view name, std::string_view key) const;
    // Tells whoever hears it that presence was sensed at the item (`presenceSensed`): the
    // building screens mark its region for a moment.
    void reportPresence() { Q_EMIT presenceSensed(); }

private:
    ItemTypes kind_ = ItemTypes::nan0;
};

} // namespace halvoro
