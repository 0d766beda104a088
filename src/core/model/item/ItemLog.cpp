#include "core/model/item/ItemLog.h"

#include "core/support/JsonRead.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_set>

namespace halvoro {
namespace {

// An entry without a time stamp is kept under null, as one more stamp. A number is kept as a
// fractional one, so that equal stamps (1 and 1.0) are one stamp and hash alike.
Json stampOf(const Json& entry) {
    const Json* stamp = json::find(entry, "t");
    if (!stamp) return Json();
    return stamp->is_number() ? Json(stamp->get<double>()) : *stamp;
}

} // namespace

// Hashed, so that telling a stamp kept costs the same however many are.
class ItemLog::Stamps {
public:
    std::unordered_set<Json> kept;
};

ItemLog::ItemLog() : stamps_(std::make_unique<Stamps>()) {}

ItemLog::~ItemLog() = default;

bool ItemLog::add(Json entry) {
    Json stamp = stampOf(entry);
    if (stamps_->kept.contains(stamp)) return false;
    if (entries_.full()) stamps_->kept.erase(stampOf(entries_.front()));
    stamps_->kept.insert(std::move(stamp));
    entries_.push_back(std::move(entry));
    undescribed_ = std::min(undescribed_ + 1, entries_.size());
    return true;
}

void ItemLog::clear() {
    entries_.clear();
    undescribed_ = 0;
    stamps_->kept.clear();
}

void ItemLog::describeNew(const std::function<void(Json& entry)>& describe) {
    while (undescribed_ > 0) {
        Json& entry = entries_[entries_.size() - undescribed_];
        --undescribed_;
        describe(entry);
    }
}

} // namespace halvoro
