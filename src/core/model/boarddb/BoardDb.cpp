#include "core/model/boarddb/BoardDb.h"

#include "core/model/board/BoardLookup.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/boarddb/DbJson.h"
#include "core/model/building/Building.h"
#include "core/model/catalogue/ItemType.h"
#include "core/model/item/Item.h"
#include "core/model/items/touchpanel/TouchPanel.h"
#include "core/model/layout/Region.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonFields.h"
#include "core/support/JsonTextWriter.h"

#include <algorithm>
#include <unordered_map>

namespace halvoro {

namespace {

// Boards from this catalogue version on find an item's board by "dId".
constexpr std::int64_t firstVersionWithoutAddress = 10;

// A board in its database form ({"id", "uid", "pk", "dv", "add", "v"}); the server's form
// ("address", "version_id") is taken too.
std::unique_ptr<KnxDevice> boardOfDatabase(const Json& json) {
    json::requireObject(json, "board");
    const bool databaseForm = json::find(json, "add") != nullptr;
    auto board = std::make_unique<KnxDevice>(
        json::requiredInteger(json, "id"), json::requiredText(json, "uid"),
        json::requiredInteger(json, databaseForm ? "add" : "address"));
    board->pk = json::text(json, "pk");
    board->dv = json::integer(json, "dv");
    board->versionId = json::integer(json, databaseForm ? "v" : "version_id");
    return board;
}

bool hasComboPanel(const Building& building) {
    const auto panels = building.getTouchPanels();
    return std::any_of(panels.begin(), panels.end(),
                       [](const auto& panel) { return panel->kind == TouchPanelType::Combo; });
}

} // namespace

DbRegion DbRegion::ofRegion(const Region& region) {
    return {region.id, region.name};
}

namespace {

constexpr json::Field<DbRegion> dbRegionFields[] = {
    json::field<&DbRegion::id>("id", json::orElse(-1)),
    json::field<&DbRegion::name>("name"),
};

} // namespace

std::unique_ptr<DbRegion> DbRegion::fromJson(const Json& json) {
    json::requireObject(json, "region");
    auto region = std::make_unique<DbRegion>();
    json::read(json, *region, dbRegionFields);
    return region;
}

void DbRegion::writeTo(JsonTextWriter& out) const {
    json::write(out, *this, dbRegionFields);
}

DbItem DbItem::ofItem(const Building& building, const Item& item, const ItemType* type, bool fullDB,
                      std::int64_t deviceVersionId) {
    if (!type)
        throw BoardDbError("item " + std::to_string(item.id) + " has no kind in the catalogue");
    DbItem entry;
    entry.id = item.id;
    entry.r = item.regionId;
    entry.dt = type->dt;
    entry.ot = type->ot;
    if (const KnxDevice* board = findBoard(building, item.deviceId)) entry.add = board->address;
    entry.on = item.on;
    entry.log = item.logEnabled ? 1 : 0;
    entry.fullDB = fullDB;
    entry.deviceVersionId = deviceVersionId;
    entry.dId = item.deviceId;
    if (item.shared) {
        entry.shd = 1;
        if (item.sharedDevice) entry.sharedItemDevice = *item.sharedDevice;
        entry.dId = item.sharedDevice ? item.sharedDevice->id : 0;
    }
    if (fullDB || item.namedInEveryBoardDatabase()) entry.name = item.name();
    return entry;
}

std::unique_ptr<DbItem> DbItem::fromJson(const Json& json) {
    json::requireObject(json, "item");
    auto entry = std::make_unique<DbItem>();
    entry->id = json::integer(json, "id");
    entry->dt = json::integer(json, "dt");
    entry->ot = json::integer(json, "ot");
    entry->on = json::integer(json, "on");
    // A package's default database names the region "reg".
    entry->r = json::find(json, "r") ? json::integer(json, "r") : json::integer(json, "reg");
    entry->log = json::integer(json, "log");
    const Json* add = json::find(json, "add");
    if (add && !add->is_null()) entry->add = json::integer(json, "add");
    entry->name = json::text(json, "name");
    entry->dId = json::integer(json, "dId");
    return entry;
}

namespace {

// The item's options as the entry's last member, written straight into the file: left out when
// they are not a non-empty object, or fail to write.
void writeOptionsOf(JsonTextWriter& out, Item& item) {
    const JsonTextWriter::Mark before = out.mark();
    out.key("options");
    const JsonTextWriter::Mark start = out.mark();
    try {
        item.writeOptions(out);
        const std::string_view written = out.textSince(start);
        if (!written.starts_with('{') || written == "{}") out.rollBack(before);
    } catch (const std::exception& error) {
        out.rollBack(before);
        AppLogger::e(QStringLiteral("board database: item %1 written without options: %2")
                         .arg(item.id)
                         .arg(QString::fromUtf8(error.what())));
    }
}

} // namespace

void DbItem::writeTo(JsonTextWriter& out, Item* optionsOf) const {
    out.beginObject().key("id").value(id).key("r").value(r).key("dt").value(dt).key("ot").value(ot);
    if (deviceVersionId < firstVersionWithoutAddress) {
        out.key("add");
        add ? out.value(*add) : out.null();
    }
    out.key("on").value(on);
    if (log == 1) out.key("log").value(std::int64_t{1});
    if (shd == 1) {
        const SharedItemDevice source = sharedItemDevice.value_or(SharedItemDevice{});
        out.key("shd").beginObject();
        out.key("uid").value(source.uid).key("pk").value(source.pk).key("id").value(source.id);
        out.endObject();
    }
    out.key("dId").value(dId);
    if (!name.empty()) out.key("name").value(name);
    if (optionsOf) writeOptionsOf(out, *optionsOf);
    out.endObject();
}

BoardDb BoardDb::fromJson(const Json& json) {
    json::requireObject(json, "board database");
    BoardDb db;
    db.id = json::integer(json, "id", -1);
    db.dv = json::integer(json, "dv", -1);
    db.bv = json::integer(json, "bv", -1);
    db.uid = json::text(json, "uid");
    db.defaultDB = json::boolean(json, "defaultDB");
    db.regions = dbjson::listOrNone<DbRegion>(json, "regions", &DbRegion::fromJson);
    db.items = dbjson::listOrNone<DbItem>(json, "items", &DbItem::fromJson);
    db.sharedItems = dbjson::listOrNone<DbItem>(json, "sharedItems", &DbItem::fromJson);
    if (const Json* users = json::optionalObject(json, "users"))
        db.users = BuildingNumbers::fromJson(*users);
    db.devices = dbjson::listOrNone<KnxDevice>(json, "devices", &boardOfDatabase);
    return db;
}

namespace {

enum class DbList { regions, items, sharedItems };

// About the length of a database of `itemCount` items, when no better one is known.
std::size_t roomFor(std::size_t itemCount) {
    // About what an item entry takes; the regions and boards are few.
    constexpr std::size_t bytesPerItem = 96;
    return 4096 + bytesPerItem * itemCount;
}

// The database's members around its three lists, which `writeList(out, list)` writes: a
// record and a building written straight share everything else. Room is made for `bytes` at
// once.
template <typename WriteList>
std::string writeDatabase(const BoardDb& head, std::size_t bytes, WriteList writeList) {
    JsonTextWriter out;
    out.reserve(bytes);
    out.beginObject().key("id").value(head.id).key("dv").value(head.dv).key("bv").value(head.bv);
    out.key("uid").value(head.uid).key("defaultDB").value(head.defaultDB);
    out.key("regions");
    writeList(out, DbList::regions);
    out.key("items");
    writeList(out, DbList::items);
    out.key("sharedItems");
    writeList(out, DbList::sharedItems);
    out.key("users");
    head.users ? head.users->write(out) : void(out.null());
    out.key("devices");
    if (head.devices) {
        out.beginArray();
        for (const auto& device : *head.devices)
            device ? out.value(device->toJsonDb()) : out.null();
        out.endArray();
    } else {
        out.null();
    }
    out.endObject();
    return out.take();
}

// A list that may be missing: written as null then; a null entry as null.
template <typename T>
void writeList(JsonTextWriter& out, const std::optional<std::vector<std::shared_ptr<T>>>& list) {
    if (!list) {
        out.null();
        return;
    }
    out.beginArray();
    for (const auto& entry : *list)
        entry ? entry->writeTo(out) : void(out.null());
    out.endArray();
}

// Items lie scattered in memory, and an entry waited on its item's memory for much of its
// writing: the item this many places ahead is fetched while one is written.
constexpr std::size_t kFetchAhead = 2;

void fetchAhead(const Item* item) {
    if (!item) return;
    // The members an entry reads lie in the item's first few cache lines.
    constexpr std::size_t kLine = 64;
    const auto* bytes = reinterpret_cast<const char*>(item);
    for (std::size_t at = 0; at < std::min<std::size_t>(sizeof(Item), 4 * kLine); at += kLine)
        __builtin_prefetch(bytes + at);
}

// How a board's items are entered: the main board's database leaves out an item that fails;
// another board's, with every item named, fails with it.
struct EntryRules {
    bool fullDB = false;
    std::int64_t deviceVersionId = 0;
    bool leaveOutFailures = false;
};

// Writes a board's item entries by `EntryRules`. The account's catalogue of kinds is a list, so
// each kind is looked up there once, not once per item of a large building.
class EntryWriter {
public:
    explicit EntryWriter(EntryRules rules) : rules_(rules) {}

    void write(JsonTextWriter& out, const Building& building, Item& item) {
        if (!rules_.leaveOutFailures) return writeItem(out, building, item);
        try {
            writeItem(out, building, item);
        } catch (const std::exception& error) {
            AppLogger::e(QStringLiteral("board database: item %1 left out: %2")
                             .arg(item.id)
                             .arg(QString::fromUtf8(error.what())));
        }
    }

private:
    void writeItem(JsonTextWriter& out, const Building& building, Item& item) {
        auto [known, added] = types_.try_emplace(item.itemTypeId, nullptr);
        if (added) known->second = item.itemType();
        DbItem::ofItem(building, item, known->second, rules_.fullDB, rules_.deviceVersionId)
            .writeTo(out, &item);
    }

    EntryRules rules_;
    std::unordered_map<std::int64_t, const ItemType*> types_;
};

} // namespace

std::string BoardDb::toJsonText() const {
    const std::size_t itemCount =
        (items ? items->size() : 0) + (sharedItems ? sharedItems->size() : 0);
    return writeDatabase(*this, roomFor(itemCount), [this](JsonTextWriter& out, DbList list) {
        switch (list) {
        case DbList::regions:
            return writeList(out, regions);
        case DbList::items:
            return writeList(out, items);
        case DbList::sharedItems:
            return writeList(out, sharedItems);
        }
    });
}

std::string BoardDb::textOfBoard(const Building& building, const KnxDevice& board,
                                 std::size_t expectedBytes) {
    const KnxDevice* main = building.getDevice();
    if (!main) throw BoardDbError("building " + std::to_string(building.id) + " has no main board");
    const auto target =
        std::find_if(building.devices.begin(), building.devices.end(),
                     [&board](const auto& device) { return device.get() == &board; });
    if (target == building.devices.end())
        throw BoardDbError("board " + std::to_string(board.id) + " is not of building " +
                           std::to_string(building.id));

    BoardDb head;
    head.id = building.id;
    head.bv = building.version;
    head.dv = main->dv;
    head.uid = main->uid;
    head.users = BuildingNumbers::fromBuilding(building);
    const bool mainBoard = board.id == building.deviceId;
    head.devices = mainBoard ? building.devices : std::vector<std::shared_ptr<KnxDevice>>{*target};
    // Only a Combo panel shows regions and item names from the board: other buildings get the
    // smaller database.
    const bool fullDB = mainBoard && hasComboPanel(building);

    EntryWriter entries(mainBoard ? EntryRules{fullDB, board.versionId, true}
                                  : EntryRules{true, 0, false});
    // Own items and shared items are two lists: the few shared ones are kept aside while the
    // own ones are written, so that a large building's items are walked once.
    std::vector<Item*> sharedItems;
    const std::size_t bytes = expectedBytes > 0 ? expectedBytes : roomFor(building.items().size());
    return writeDatabase(head, bytes, [&](JsonTextWriter& out, DbList list) {
        if (list == DbList::regions) {
            out.beginArray();
            if (fullDB)
                for (const auto& region : building.regions)
                    if (region) DbRegion::ofRegion(*region).writeTo(out);
            out.endArray();
            return;
        }
        out.beginArray();
        if (list == DbList::items) {
            const auto& own = building.items();
            for (std::size_t i = 0; i < own.size(); ++i) {
                if (i + kFetchAhead < own.size()) fetchAhead(own[i + kFetchAhead].get());
                const auto& item = own[i];
                if (!item || (!mainBoard && item->deviceId != board.id)) continue;
                item->shared ? sharedItems.push_back(item.get())
                             : entries.write(out, building, *item);
            }
        } else {
            for (Item* item : sharedItems)
                entries.write(out, building, *item);
        }
        out.endArray();
    });
}

std::string BoardDbWriter::textOfBoard(const Building& building, const KnxDevice& board) {
    // An eighth more, for the items added since.
    std::string text =
        BoardDb::textOfBoard(building, board, lastBytes_ > 0 ? lastBytes_ + lastBytes_ / 8 : 0);
    lastBytes_ = text.size();
    return text;
}

Json BoardDb::toJson() const {
    return parseJson(toJsonText());
}

} // namespace halvoro
