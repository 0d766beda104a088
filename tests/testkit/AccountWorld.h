#pragma once

#include "core/model/building/Building.h"
#include "core/support/JsonCodec.h"
#include "testkit/ItemFixtures.h"

#include <memory>

namespace halvoro {

class KnxDevice;
class User;

namespace test {

// The account the item worlds sign in: one building (id 10, main board 100 at address 0x1101 on
// a product that speaks IP, a second board 101 at 0x1103 on a Combo touch panel product whose
// variant is titled after the touch-key layout), the item kind catalogue, one touch-key layout
// and `items`.
Json itemWorldAccount(const Json& items);

// A signed-in account of `itemWorldAccount`, as read for some session.
class AccountWorld {
public:
    User& user() { return *user_; }
    Building& building();
    KnxDevice& mainBoard();
    KnxDevice& otherBoard();

    template <typename T> std::shared_ptr<T> item(ItemTypes kind) {
        return std::dynamic_pointer_cast<T>(building().findItem(itemIdOf(kind)));
    }

protected:
    std::shared_ptr<User> user_;
};

} // namespace test
} // namespace halvoro
