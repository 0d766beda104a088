/*
 * Feeds reply readers random and malformed bodies to show that they read or reject input without
 * failing in another way. RandomJson produces values of many kinds under keys the readers know,
 * and kReaders pairs a reader with a body it accepts. The random test dumps a generated value to
 * text and passes that to the reader, whose result is either the text "throws" or what was read,
 * written again. The last test covers bodies that are valid JSON but no object.
 */
#include "core/protocol/mqtt/COMM_MQTT_EXTEND_CONNECTION.h"
#include "core/protocol/mqtt/COMM_MQTT_LOGIN.h"
#include "core/protocol/mqtt/COMM_MQTT_PING.h"
#include "core/protocol/mqtt/COMM_MQTT_RECONNECT.h"
#include "core/protocol/system/COMM_SYS_EXTEND_CONNECTION.h"
#include "core/protocol/system/COMM_SYS_GET_GSM_INFO.h"
#include "core/protocol/system/COMM_SYS_GET_INFO.h"
#include "core/protocol/system/COMM_SYS_LOGIN.h"
#include "core/protocol/system/COMM_SYS_NET_DEVICES.h"
#include "core/protocol/system/COMM_SYS_PING.h"
#include "core/protocol/system/COMM_SYS_WIFI_INFO.h"
#include "testkit/ReadBack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace halvoro;

namespace {

// Every key the readers know, so that random bodies hit them with values of every kind.
const std::vector<std::string> kKeys = {
    "r",          "tick",       "user",      "uid",        "boardId", "id",       "dv",
    "uv",         "sv",         "hv",        "name",       "version", "mobile",   "isAdmin",
    "firstLogin", "forceLogin", "ota",       "buildingId", "time",    "location", "ip",
    "sync",       "valid",      "year",      "month",      "date",    "day",      "hour",
    "minutes",    "seconds",    "latitude",  "longitude",  "com",     "connType", "signal",
    "netDevices", "netItems",   "connected", "mac",        "ssid",    "pass",     "append",
    "list",       "isSecure",   "isOk",      "registered", "mqtt",    "operator", "simState",
    "conType",    "deviceName",
};

// Generates JSON from one random stream, so an added or removed pick changes the values that
// follow it.
class RandomJson {
public:
    explicit RandomJson(std::uint32_t seed) : random_(seed) {}

    Json value(int depth) {
        // At depth 0 only cases 0 to 6 can occur, none of which recurses. Lists and objects pass
        // depth - 1 on, so nesting ends.
        switch (pick(depth > 0 ? 9 : 7)) {
        case 0:
            return nullptr;
        case 1:
            return pick(2) == 1;
        case 2:
            return integer();
        case 3:
            // The top three unsigned 64-bit values, which do not fit a signed 64-bit integer.
            return std::numeric_limits<std::uint64_t>::max() - pick(3);
        case 4:
            return real();
        case 5:
            return text();
        case 6:
            return Json::object();
        case 7:
            return list(depth - 1);
        default:
            return object(depth - 1);
        }
    }

    // `sample` with a few keys set to random values or removed.
    Json mutated(const Json& sample) {
        Json json = sample;
        const int changes = 1 + pick(3);
        for (int change = 0; change < changes; ++change) {
            // The empty check comes first because pick needs a count of at least 1, and an earlier
            // change may have removed the last key, as can happen with {"r":0}. The key is copied,
            // since keyOf returns a reference into the object that is about to change.
            const std::string key =
                !json.empty() && pick(2) ? keyOf(json) : kKeys[pick(int(kKeys.size()))];
            // About one change in four removes the key; a key taken from kKeys may be absent, and
            // then erasing does nothing.
            if (pick(4) == 0)
                json.erase(key);
            else
                json[key] = value(2);
        }
        return json;
    }

    Json object(int depth) {
        Json json = Json::object();
        const int size = pick(8);
        // A key drawn twice is overwritten, so the object can end up with fewer than size members.
        for (int index = 0; index < size; ++index)
            json[kKeys[pick(int(kKeys.size()))]] = value(depth);
        return json;
    }

private:
    const std::string& keyOf(const Json& json) {
        auto it = json.begin();
        std::advance(it, pick(int(json.size())));
        return it.key();
    }

    // Both bounds are inclusive, so this gives 0 to count - 1. Calls that index a fixed array must
    // be updated along with its length.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    std::int64_t integer() {
        const std::int64_t edges[] = {0,
                                      1,
                                      -1,
                                      19,
                                      std::numeric_limits<std::int64_t>::min(),
                                      std::numeric_limits<std::int64_t>::max()};
        // Half the time an edge value, otherwise a 32-bit draw shifted down by 2^31, giving -2^31
        // to 2^31 - 1.
        return pick(2) ? edges[pick(6)] : std::int64_t(random_()) - (1LL << 31);
    }

    double real() {
        // JSON has no number for NaN or infinity, so what a reader sees for them depends on how
        // dump writes them.
        const double edges[] = {0.5,
                                -35.25,
                                1e308,
                                -1e-308,
                                std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity()};
        return edges[pick(6)];
    }

    std::string text() {
        // The bytes \xD8\xB3 form one valid two-byte UTF-8 character, so the text can still be
        // dumped.
        const char* texts[] = {"",          "B1",       "10.0.0.1", "::1", "0.0.0.0",
                               "999.1.1.1", "\xD8\xB3", "%s%n",     "1e5"};
        return texts[pick(9)];
    }

    Json list(int depth) {
        Json json = Json::array();
        const int size = pick(4);
        for (int index = 0; index < size; ++index)
            json.push_back(pick(2) ? object(depth) : value(depth));
        return json;
    }

    std::mt19937 random_;
};

struct Reader {
    ReadBackFunction read;
    // A body it reads, the start of mutated ones.
    const char* sample;
};

// Nested types such as LoginTime and WifiItem are also listed on their own, so that random bodies
// reach them directly and not only through their parent. The null entries in the list samples must
// not make the whole body unreadable.
const Reader kReaders[] = {
    {readBack<COMM_SYS_LOGIN>, R"({"uid":"B1","r":0,"time":{"year":25},"location":{"valid":1}})"},
    {readBack<LoginTime>, R"({"year":25,"month":1,"date":5})"},
    {readBack<LoginLocation>, R"({"valid":1,"latitude":35.7,"longitude":51.4})"},
    {readBack<COMM_SYS_GET_INFO>,
     R"({"hv":"H","sv":1,"name":"N","ip":"10.0.0.2","version":2,"dv":3,"uv":4,"uid":"U","id":5,)"
     R"("boardId":"B","com":6})"},
    {readBack<COMM_SYS_PING>, R"({"r":0,"dv":4,"boardId":"B1","signal":-7})"},
    {readBack<COMM_SYS_EXTEND_CONNECTION>, R"({"r":0,"id":"B1"})"},
    {readBack<COMM_SYS_NET_DEVICES>,
     R"({"r":0,"netDevices":[{"id":1,"ip":"10.0.0.1","connected":true},null],"netItems":[]})"},
    {readBack<NetDevice>, R"({"id":1,"ip":"10.0.0.1","connected":true})"},
    {readBack<COMM_SYS_WIFI_INFO>,
     R"({"mac":"M","connected":true,"ssid":"S","pass":"P","list":[{"isSecure":true,"ssid":"a",)"
     R"("signal":-3},null]})"},
    {readBack<WifiItem>, R"({"isSecure":true,"ssid":"a","signal":-3})"},
    {readBack<COMM_SYS_GET_GSM_INFO>,
     R"({"signal":9,"isOk":true,"registered":true,"mqtt":false,"operator":"O","simState":2})"},
    {readBack<COMM_MQTT_LOGIN>, R"({"id":1,"dv":2,"uv":3,"time":{"year":25},"location":{}})"},
    {readBack<COMM_MQTT_PING>, R"({"id":1,"dv":2,"uv":3,"signal":-9})"},
    {readBack<COMM_MQTT_EXTEND_CONNECTION>, R"({"r":0,"tick":1})"},
    {readBack<COMM_MQTT_RECONNECT>, R"({"r":0})"},
};

} // namespace

// A board's body may be anything: every reader either reads it or rejects it with
// json::JsonReadError (readBack lets any other exception through, which fails the test), and
// what it read can be written again. Bodies are random, or a readable sample with a few keys
// changed, so that both the rejections and the readings are exercised.
TEST(ReplyReadersBadInput, RandomBodiesAreReadOrRejectedNeverCrash) {
    // The fixed seed makes a failure repeatable with the same standard library; the distribution's
    // results may differ between libraries.
    RandomJson random(20250105);
    for (const Reader& reader : kReaders) {
        const Json sample = parseJson(reader.sample);
        // Checked before the rounds because mutated bodies start from the sample, and one that is
        // itself rejected would make them pointless.
        ASSERT_NE(reader.read(reader.sample), "throws") << reader.sample;
        int read = 0;
        for (int round = 0; round < 300; ++round) {
            // The 300 rounds split evenly into 100 random objects, 100 mutated samples and 100
            // values of any kind, the last often no object at all.
            const Json body = round % 3 == 0   ? random.object(3)
                              : round % 3 == 1 ? random.mutated(sample)
                                               : random.value(3);
            const std::string text = body.dump();
            std::string result;
            EXPECT_NO_THROW(result = reader.read(text)) << text;
            if (result != "throws") ++read;
        }
        // Without this, a reader that rejected everything would pass the rounds above.
        EXPECT_GT(read, 0) << "no random body was readable: " << reader.sample;
    }
}

TEST(ReplyReadersBadInput, BodiesThatAreNoObjectAreRejected) {
    // Includes an object wrapped in an array, which must not be unwrapped, and null, which must
    // not count as an empty object.
    for (const char* body : {"null", "[]", "[{}]", "0", "\"r\"", "true", "1.5"})
        for (const Reader& reader : kReaders)
            EXPECT_EQ(reader.read(body), "throws") << body;
}
