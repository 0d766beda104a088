#pragma once

#include "core/model/building/Building.h"
#include "core/support/JsonCodec.h"
#include "testkit/ItemFixtures.h"
#include "testkit/ModelFixtures.h"
#include "testkit/TestApp.h"

#include <functional>
#include <memory>

namespace halvoro {

class KnxDevice;
class User;

namespace test {

// A signed-in account with one building (id 10, main board 100 at address 0x1101 on a product
// that speaks IP, a second board 101 at 0x1103 on a Combo touch panel product whose variant is
// titled after the touch-key layout), the item kind catalogue, one touch-key layout and
// `items`, typed by the account reader, in the session of its own application object. `adjust`
// may change the account's JSON first.
class ItemWorld {
public:
    explicit ItemWorld(const Json& items = itemRecordsOfEveryKind(),
                       const std::function<void(Json& account)>& adjust = {},
                       TestApp::Options options = {});
    ~ItemWorld();

    User& user() { return *user_; }
    Building& building();
    KnxDevice& mainBoard();
    KnxDevice& otherBoard();

    template <typename T> std::shared_ptr<T> item(ItemTypes kind) {
        return std::dynamic_pointer_cast<T>(building().findItem(itemIdOf(kind)));
    }

    static Json accountJson(const Json& items);

    TestApp app;

private:
    std::shared_ptr<User> user_;
};

} // namespace test
} // namespace halvoro
