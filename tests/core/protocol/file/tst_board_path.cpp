/*
 * Checks which names and paths BoardPath accepts: single names without separators, whole paths
 * that start with a slash and hold no dot segments, and paths that lie under a given card root.
 */
#include "core/protocol/file/BoardPath.h"

#include <gtest/gtest.h>

#include <string>

using namespace halvoro;
using namespace std::string_literals;

TEST(BoardPath, NamesFromOutsideStayInTheirFolder) {
    // The s suffix keeps the NUL byte inside the string; a plain literal would end at "a" when
    // converted. Leading dots alone are fine: "..a" passes and ".." doesn't.
    const struct {
        std::string name;
        bool safe;
    } cases[] = {
        {"12", true},           {"song 1.mp3", true}, {"..a", true},    {"", false},
        {".", false},           {"..", false},        {"../db", false}, {"a/b", false},
        {"/etc/passwd", false}, {"a\\..\\b", false},  {"a\0b"s, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BoardPath::isSafeName(c.name), c.safe) << c.name;
        // join returns an empty optional for a refused name.
        EXPECT_EQ(BoardPath::join("/0:/Scenes/", c.name).has_value(), c.safe) << c.name;
    }
    EXPECT_EQ(BoardPath::join("/0:/Scenes", "12"), "/0:/Scenes/12");
    EXPECT_EQ(BoardPath::join("/0:/Scenes/", "12"), "/0:/Scenes/12");
}

TEST(BoardPath, WholePathsNeverClimb) {
    const struct {
        std::string path;
        bool safe;
    } cases[] = {
        {"/0:/db.json", true}, {"/1:/Music/a.mp3", true}, {"/deleteFiles", true},
        {"/0:/a..b", true},    {"0:/db.json", false},     {"", false},
        {"/0:/../x", false},   {"/0:/Music/..", false},   {"/0:/./x", false},
        {"/0:\\..\\x", false}, {"/0:/a\0b"s, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoardPath::isSafe(c.path), c.safe) << c.path;
}

TEST(BoardPath, PathsOfTheCardStayOnIt) {
    // A prefix match isn't enough: "/1:A" begins with "/1:" but fails, as a slash or the end must
    // follow the root.
    const struct {
        std::string path;
        bool within;
    } cases[] = {
        {"/1:", true},       {"/1:/", true},    {"/1:/A", true},         {"/1:/A/B/", true},
        {"/1:A", false},     {"/10:/A", false}, {"/0:/A", false},        {"/1:/../0:/db", false},
        {"/1:/A/..", false}, {"1:/A", false},   {"/deleteFiles", false}, {"/1:/A\\..\\..", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoardPath::isWithin(c.path, "/1:"), c.within) << c.path;
}
