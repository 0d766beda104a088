#pragma once

#include "core/model/boarddb/BuildingNumbers.h"
#include "core/model/building/SharedItemDevice.h"
#include "core/support/Json.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace halvoro {

class Building;
class Item;
class ItemType;
class JsonTextWriter;
class KnxDevice;
class Region;

// A board database cannot be built for this board of this building.
class BoardDbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One region as a board database lists it.
struct DbRegion {
    std::int64_t id = -1;
    std::string name;

    static DbRegion ofRegion(const Region& region);
    // Throws json::JsonReadError for a mistyped key.
    static std::unique_ptr<DbRegion> fromJson(const Json& json);
    void writeTo(JsonTextWriter& out) const;
};

// One item as a board database lists it.
struct DbItem {
    std::int64_t id = 0;
    // The region id.
    std::int64_t r = 0;
    std::int64_t dt = 0;
    std::int64_t ot = 0;
    // The address of the item's board; none when the building has no such board.
    std::optional<std::int64_t> add;
    std::int64_t on = 0;
    std::int64_t log = 0;
    // Written only when not empty.
    std::string name;
    // Every item is named, not only the sensors the board announces by name.
    bool fullDB = false;
    // The target board's catalogue version id: boards from version 10 on find an item's board
    // by "dId" and are not sent "add".
    std::int64_t deviceVersionId = 0;
    // 1 for an item shared from another building.
    std::int64_t shd = 0;
    // The board that carries a shared item in its own building, when known.
    std::optional<SharedItemDevice> sharedItemDevice;
    // The id of the board the item is on (a shared item's source board).
    std::int64_t dId = 0;

    // The entry of `item` of `building`, of kind `type` from the catalogue, without its options
    // (`writeTo` writes them). Throws BoardDbError when the item's kind is not in the catalogue
    // (`type` null).
    static DbItem ofItem(const Building& building, const Item& item, const ItemType* type,
                         bool fullDB, std::int64_t deviceVersionId);
    // Takes the region from "reg" when "r" is absent. Throws json::JsonReadError for a mistyped
    // key.
    static std::unique_ptr<DbItem> fromJson(const Json& json);
    // With `optionsOf`, its options are written as "options" when they are a non-empty object;
    // options that fail to write are left out.
    void writeTo(JsonTextWriter& out, Item* optionsOf = nullptr) const;
};

// The database file a board is loaded with ("/0:/db.json"): the building's boards, items,
// regions and users as that board needs them.
class BoardDb {
public:
    std::int64_t id = -1;
    // The main board's database version and uid.
    std::int64_t dv = -1;
    std::int64_t bv = -1;
    std::string uid;
    // True only in a package's default database.
    bool defaultDB = false;
    // A list that is none is written as null.
    std::optional<std::vector<std::shared_ptr<DbRegion>>> regions;
    std::optional<std::vector<std::shared_ptr<DbItem>>> items;
    std::optional<std::vector<std::shared_ptr<DbItem>>> sharedItems;
    std::optional<BuildingNumbers> users;
    std::optional<std::vector<std::shared_ptr<KnxDevice>>> devices;
    // The database text of `board`, one of `building`'s boards, written straight from the
    // building: a large building's database is written several times faster than through a
    // record or a document. Throws BoardDbError when the building has no main board or `board`
    // is not among its boards, and, for a board other than the main board, when one of its
    // items fails; the main board's database leaves such an item out.
    // `expectedBytes`, when known, is about the text's length: the room made for it at once.
    static std::string textOfBoard(const Building& building, const KnxDevice& board,
                                   std::size_t expectedBytes = 0);

    // Absent and null lists, and absent or null "users", read as none; "devices" entries are
    // boards in their database form. Throws json::JsonReadError for a mistyped key.
    static BoardDb fromJson(const Json& json);
    // The file's text.
    std::string toJsonText() const;
    // The same as a document.
    Json toJson() const;
};

// Writes board databases as `BoardDb::textOfBoard`, each with room made at once for a little
// more than the last one took: a building's database changes little from one write to the next,
// so a large one is not copied as it grows.
class BoardDbWriter {
public:
    std::string textOfBoard(const Building& building, const KnxDevice& board);

private:
    std::size_t lastBytes_ = 0;
};

} // namespace halvoro
