/*
 * Looks up a building's boards, items and regions, keeps its item list, and derives its status
 * display and cipher. Items are found through an index made at the first question, while boards
 * and regions are scanned. The index refers to `items_` itself, so the methods that change the
 * list also drop the index, and the next lookup builds a new one.
 */
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/building/ItemIndex.h"
#include "core/model/item/Item.h"
#include "core/model/layout/Floor.h"
#include "core/model/layout/Region.h"
#include "core/protocol/wire/Cipher.h"
#include "core/support/JsonRead.h"

#include <algorithm>

namespace halvoro {

namespace {

template <typename T>
std::shared_ptr<T> findById(const std::vector<std::shared_ptr<T>>& list, std::int64_t id) {
    const auto it = std::find_if(list.begin(), list.end(),
                                 [id](const auto& record) { return record && record->id == id; });
    return it == list.end() ? nullptr : *it;
}

} // namespace

KnxDevice* Building::getDevice() const {
    // The pointer is borrowed from `devices`: it is null when no board has `deviceId`, and must
    // not be kept longer than the board's record.
    return findById(devices, deviceId).get();
}

std::shared_ptr<Item> Building::findItem(std::int64_t itemId) const {
    // Items find each other by id everywhere (keys, touch keys, groups): a scan of a building's
    // thousands of items each time made building its board database quadratic.
    const auto& found = itemIndex().withId(itemId);
    return found.empty() ? nullptr : found.front();
}

const ItemIndex& Building::itemIndex() const {
    // A reference from here ends with the next `setItems`, `addItem` or `removeItems`, so callers
    // must not hold it across a change of the list.
    if (!itemIndex_) itemIndex_ = std::make_unique<ItemIndex>(items_);
    return *itemIndex_;
}

void Building::setItems(std::vector<std::shared_ptr<Item>> items) {
    items_ = std::move(items);
    itemIndex_.reset();
}

void Building::addItem(std::shared_ptr<Item> item) {
    items_.push_back(std::move(item));
    itemIndex_.reset();
}

void Building::removeItems(const std::function<bool(const Item&)>& drop) {
    // Null entries are kept, since `drop` can only be asked about a real item.
    std::erase_if(items_, [&drop](const auto& item) { return item && drop(*item); });
    itemIndex_.reset();
}

std::shared_ptr<Region> Building::findRegion(std::int64_t regionId) const {
    return findById(regions, regionId);
}

std::string Building::getStatusString(std::string_view languageCode) const {
    if (status == "preparing") {
        if (languageCode == "en") return "Preparing";
        if (languageCode == "ar") return "تستعد";
        return "در حال آماده سازی";
    }
    if (status == "active") return "آماده";
    return " ";
}

Building::StatusColor Building::getStatusColor() const {
    if (status == "preparing") return StatusColor::DeepPurple;
    if (status == "active") return StatusColor::Green;
    return StatusColor::RedAccent;
}

Cipher Building::cipher() const {
    const std::string seed =
        QByteArray::number(static_cast<qlonglong>(id)).toBase64().toStdString();
    std::string key = seed;
    // The seed is the id's decimal digits in Base64, which is never empty, so the loop ends. Id 42
    // gives "NDI=", repeated to 32 characters, of which the first 16 go to the cipher.
    while (key.size() < 32)
        key += seed;
    return Cipher(key.substr(0, 16));
}

bool Building::updateFromServer(const Json& entry) {
    status = json::requiredText(entry, "status");
    balance = json::integer(entry, "balance");
    // Status and balance are taken whatever the version. The result only tells whether the
    // server's record is newer, and `version` is left as it was: with 7 here, 7 gives false and 8
    // gives true.
    return json::requiredInteger(entry, "version") > version;
}

} // namespace halvoro
