/*
 * Pins how a KnxDevice is read from a server record, written back in two shapes, and asked for its
 * encryption key and web link. fromJson() checks types strictly; toJson() gives the long record
 * with defaults filled in and toJsonDb() the short one. Where dumps are compared as text, key
 * order counts as well as values.
 */
#include "core/model/board/KnxDevice.h"
#include "core/support/JsonRead.h"

#include <gtest/gtest.h>

using namespace halvoro;

TEST(KnxDevice, ARecordWithOnlyItsIdentityTakesTheDefaults) {
    const auto board = KnxDevice::fromJson(parseJson(R"({"id": 5, "uid": "A1", "address": 4353})"));
    EXPECT_EQ(board->id, 5);
    EXPECT_EQ(board->uid, "A1");
    EXPECT_EQ(board->address, 4353);
    EXPECT_EQ(board->toJson().dump(),
              R"({"id":5,"uid":"A1","qr_code":"","pk":"","dv":0,"version_id":0,)"
              R"("installed_version":0,"version_default_id":0,"address":4353})");
    // The short form renames: address 4353 becomes add and version_id becomes v, while qr_code and
    // the other version fields are left out.
    EXPECT_EQ(board->toJsonDb().dump(), R"({"id":5,"uid":"A1","pk":"","dv":0,"add":4353,"v":0})");
}

TEST(KnxDevice, AFullRecordRoundTrips) {
    const Json record = parseJson(
        R"({"id":7,"uid":"U7","qr_code":"Q7","pk":"0123456789abcdef","dv":3,"version_id":11,)"
        R"("installed_version":12,"version_default_id":13,"address":9})");
    Json withExtras = record;
    // The reader checks the type of force_update, as a case in the next test shows, but toJson()
    // does not write it; an unknown key is dropped silently.
    withExtras["force_update"] = 1;
    withExtras["unknown"] = "ignored";
    EXPECT_EQ(KnxDevice::fromJson(withExtras)->toJson(), record);
}

// Leaving out an optional key is fine, but giving it the wrong type throws just as a missing id,
// uid or address does.
TEST(KnxDevice, ARecordThatCannotBeReadThrows) {
    const char* cases[] = {
        R"({"id": 5, "uid": "A1"})",                          // no address
        R"({"uid": "A1", "address": 1})",                     // no id
        R"({"id": 5, "address": 1})",                         // no uid
        R"({"id": "5", "uid": "A1", "address": 1})",          // mistyped required
        R"({"id": 5, "uid": null, "address": 1})",            // null required
        R"({"id": 5, "uid": "A1", "address": 1, "dv": "3"})", // mistyped optional
        R"({"id": 5, "uid": "A1", "address": 1, "pk": 16})",
        R"({"id": 5, "uid": "A1", "address": 1, "force_update": "y"})",
        R"([5, "A1", 1])",
    };
    for (const char* text : cases)
        EXPECT_THROW(KnxDevice::fromJson(parseJson(text)), json::JsonReadError) << text;
}

// A pk is used as it stands only if it has sixteen characters, counted as characters and not as
// UTF-8 bytes. U+06CC takes two bytes, so sixteen of them (32 bytes) qualify while eight (16
// bytes) fall back to the uid followed by the suffix.
TEST(KnxDevice, TheKeyTextIsItsOwnKeyOfSixteenCharactersElseUidAndSuffix) {
    const std::string uid = "ABCDEF0123456789ABCDEF01";
    const struct {
        std::string pk;
        std::string expected;
    } cases[] = {
        {"", uid + "0A1B2C3D"},
        {"0123456789abcde", uid + "0A1B2C3D"},   // 15
        {"0123456789abcdefg", uid + "0A1B2C3D"}, // 17
        {"0123456789abcdef", "0123456789abcdef"},
        {"\u06CC\u06CC\u06CC\u06CC\u06CC\u06CC\u06CC\u06CC"
         "\u06CC\u06CC\u06CC\u06CC\u06CC\u06CC\u06CC\u06CC",
         "\u06CC\u06CC\u06CC\u06CC\u06CC\u06CC\u06CC\u06CC"
         "\u06CC\u06CC\u06CC\u06CC\u06CC\u06CC\u06CC\u06CC"}, // 16 characters, 32 bytes
        {"\u06CC\u06CC\u06CC\u06CC\u06CC\u06CC\u06CC\u06CC", uid + "0A1B2C3D"}, // 16 bytes, 8 chars
    };
    KnxDevice board(1, uid);
    for (const auto& c : cases) {
        board.pk = c.pk;
        EXPECT_EQ(board.generateEncryptionKey("0A1B2C3D"), c.expected) << c.pk;
    }
}

TEST(KnxDevice, QueriesOfTheWebSite) {
    KnxDevice board(1, "U1");
    board.qrCode = "QR42";
    for (const char* site : {"https://site.test", "https://site.test/"})
        EXPECT_EQ(board.qrLink(site), "https://site.test/deviceRegister/QR42") << site;
}
