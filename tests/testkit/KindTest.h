#pragma once

#include "core/support/JsonCodec.h"
#include "testkit/RecordWorld.h"
#include "testkit/Redraws.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace halvoro::test {

// The account's item of one kind, as a `Kind`, in a session of records alone: its redraws
// counted and what it sent read back. A kind's fixture names the item as its tests do, e.g.
// `const std::shared_ptr<Door>& door = item;`.
template <class Kind> class KindTest : public ::testing::Test {
protected:
    explicit KindTest(ItemTypes kind) : item(world.item<Kind>(kind)) {}

    // The only packet sent since the last call.
    Json sentPacket() {
        const auto packets = world.session.sent.packets();
        world.session.sent.clear();
        EXPECT_EQ(packets.size(), 1u);
        return packets.empty() ? Json() : packets.front();
    }
    // The only packet sent since the last call, as text: the key order is the board's.
    std::string sentTelegram() { return world.session.sent.takeOnlyPacketText(); }
    // `keys` after the item's own "id", in order.
    Json telegram(const char* keys) const {
        Json expected = Json{{"id", item->id}};
        const Json given = parseJson(keys);
        for (const auto& [key, value] : given.items())
            expected[key] = value;
        return expected;
    }

    RecordWorld world;
    std::shared_ptr<Kind> item;
    Redraws redraws{*item};
};

} // namespace halvoro::test
