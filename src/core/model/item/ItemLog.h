#pragma once

#include "core/support/BoundedList.h"
#include "core/support/Json.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace halvoro {

// An item's log as its board sends it: the entries in the order they came, one per time stamp
// ("t"; the first one kept wins), and at most `kMaxEntries` of them. The log viewer shows a
// week by default and goes back months; beyond that many entries the earliest received go, so
// a board that keeps sending never makes the log grow without bound. Taking an entry costs the
// same however many are kept.
class ItemLog {
public:
    static constexpr std::size_t kMaxEntries = 10'000;

    using iterator = BoundedList<Json>::iterator;
    using const_iterator = BoundedList<Json>::const_iterator;
    using reverse_iterator = BoundedList<Json>::reverse_iterator;

    ItemLog();
    ~ItemLog();
    ItemLog(const ItemLog&) = delete;
    ItemLog& operator=(const ItemLog&) = delete;

    // Keeps `entry` unless an entry of its time stamp is kept already; true when kept.
    bool add(Json entry);
    void clear();
    // Hands each entry added since the last call to `describe`, earliest first, which may set
    // any key of it but "t" (a kind's readable line). An entry whose description throws counts
    // as handed: the exception ends the call, and the entries after it wait for the next one.
    void describeNew(const std::function<void(Json& entry)>& describe);

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    reverse_iterator rbegin() { return entries_.rbegin(); }
    reverse_iterator rend() { return entries_.rend(); }
    Json& operator[](std::size_t index) { return entries_[index]; }
    const Json& operator[](std::size_t index) const { return entries_[index]; }
    const Json& at(std::size_t index) const { return entries_.at(index); }

private:
    class Stamps;

    BoundedList<Json> entries_{kMaxEntries};
    // How many of the last entries `describeNew` has not handed yet.
    std::size_t undescribed_ = 0;
    std::unique_ptr<Stamps> stamps_;
};

} // namespace halvoro
