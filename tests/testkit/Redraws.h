#pragma once

#include "core/model/item/Item.h"

#include <QMetaObject>
#include <QObject>

namespace halvoro::test {

// How often an item told its views it changed (`Item::changed`) since the count began or was
// set; it reads and compares as that number.
class Redraws {
public:
    explicit Redraws(const Item& item)
        : connection_(QObject::connect(&item, &Item::changed, [this] { ++count_; })) {}
    ~Redraws() { QObject::disconnect(connection_); }
    Redraws(const Redraws&) = delete;
    Redraws& operator=(const Redraws&) = delete;

    operator int() const { return count_; }
    Redraws& operator=(int count) {
        count_ = count;
        return *this;
    }

private:
    int count_ = 0;
    QMetaObject::Connection connection_;
};

} // namespace halvoro::test
