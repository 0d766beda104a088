#pragma once

#include "core/support/JsonCodec.h"
#include "testkit/RecordWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace halvoro::test {

// A light of `Kind` in a session of records alone, counting its redraws and reading what it sent.
template <class Kind> class LightRecordTest : public ::testing::Test {
protected:
    explicit LightRecordTest(ItemTypes type) : light(world.item<Kind>(type)) {
        QObject::connect(&*light, &Item::changed, [this] { ++redraws; });
    }

    // The only packet sent since the last call.
    Json sentPacket() {
        const auto packets = world.session.sent.packets();
        world.session.sent.clear();
        EXPECT_EQ(packets.size(), 1u);
        return packets.empty() ? Json() : packets.front();
    }
    // `keys` after the light's own "id", in order.
    Json telegram(const char* keys) const {
        Json expected = Json{{"id", light->id}};
        const Json given = parseJson(keys);
        for (const auto& [key, value] : given.items())
            expected[key] = value;
        return expected;
    }

    RecordWorld world;
    std::shared_ptr<Kind> light;
    int redraws = 0;
};

} // namespace halvoro::test
