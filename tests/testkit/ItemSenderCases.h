#pragma once

#include "core/support/JsonCodec.h"
#include "testkit/ItemFixtures.h"
#include "testkit/SentCommands.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace halvoro::test {

// One call of an item's sender and the telegrams it must send to the item of `kind`, one
// command each, in order; each telegram is written without its "id", which comes first.
struct SenderCase {
    const char* name;
    std::function<void()> send;
    ItemTypes kind;
    std::vector<const char*> telegrams;
};

// Runs each case on a cleared record of commands `sent` and compares what left, keys in order.
inline void expectSent(SentCommands& sent, const std::vector<SenderCase>& cases) {
    for (const SenderCase& c : cases) {
        sent.clear();
        c.send();
        std::vector<std::string> expected;
        for (const char* telegram : c.telegrams) {
            const Json given = parseJson(telegram);
            Json packet = Json::object();
            packet["id"] = itemIdOf(c.kind);
            for (const auto& [key, value] : given.items())
                packet[key] = value;
            expected.push_back(packet.dump());
        }
        std::vector<std::string> left;
        for (const auto& command : sent.all) {
            const std::vector<Json> packets = command.json.value("packets", Json::array());
            EXPECT_EQ(packets.size(), 1u) << c.name << ": one telegram per command";
            for (const Json& packet : packets)
                left.push_back(packet.dump());
        }
        EXPECT_EQ(left, expected) << c.name;
    }
}

} // namespace halvoro::test
