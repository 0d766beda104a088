/*
 * Holds the text form of a pixel program to a fixed layout. The value built in sunset() and the
 * text in kProgramFile are compared in both directions, through fileText, toJson and fromFile. The
 * tests after that take one rule each: how a row chooses between brightness and colour levels,
 * which missing keys have defaults, what may trail the closing brace, and how an id is made from a
 * time. The tables are walked by loops that print the failing entry.
 */
#include "core/model/items/pixel/PixelProgram.h"
#include "core/model/items/pixel/PixelRow.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// A program of each row kind, as the board file holds it byte for byte.
constexpr char kProgramFile[] =
    R"({"id":"336005","item":31,"name":"Sunset","repeat":true,"rc":3,"delay":250,"endBr":20,)"
    R"("endColor":4278190335,"rows":[)"
    R"({"dId":7,"rId":4,"dOn":0,"dur":1000,"dir":0,"tr":2,"rc":1,"rd":0,"dOff":0,"min":0,)"
    R"("max":60,"offBr":0,"onBr":100},)"
    R"({"dId":7,"rId":5,"dOn":100,"dur":2000,"dir":1,"tr":1,"rc":4,"rd":50,"dOff":300,)"
    R"("min":60,"max":80,"offColor":"4278190080","onColor":"4294967295"}]})";

// Builds the value whose text is kProgramFile, so the two have to be changed together. Fields not
// set here come from the defaults of the struct and of PixelRowProgram::over, such as the 1000 in
// dur and the 1 in rc of the first row.
PixelProgram sunset() {
    PixelProgram program{.item = 31, .name = "Sunset", .id = "336005"};
    program.repeat = true;
    program.rc = 3;
    program.delay = 250;
    program.endBr = 20;
    // 0xFF0000FF is 4278190335 in decimal. The program's endColor is written as a bare number,
    // while the colours of a row are written as quoted strings.
    program.endColor = Color::fromArgb(0xFF0000FF);
    const PixelRow first(4, 1, 7, 0, 60);
    PixelRowProgram dim = PixelRowProgram::over(first, true);
    dim.tr = 2;
    // The last two arguments are a start and a length: 60 and 20 become min 60 and max 80 in the
    // file.
    const PixelRow second(5, 2, 7, 60, 20);
    // False gives the row colour levels instead of brightness; the black offColor and white
    // onColor in the file are the defaults set by over.
    PixelRowProgram rgb = PixelRowProgram::over(second, false);
    rgb.offset = 100;
    rgb.duration = 2000;
    rgb.direction = 1;
    rgb.tr = 1;
    rgb.rc = 4;
    rgb.rd = 50;
    rgb.offsetOff = 300;
    program.rows = {dim, rgb};
    return program;
}

// Raw text is compared, so the key order, the absence of spaces and the quoting of row colours are
// all part of the format.
TEST(PixelProgramFile, AProgramIsWrittenByteForByteAndReadBackTheSame) {
    EXPECT_EQ(sunset().fileText().toStdString(), kProgramFile);
    EXPECT_EQ(PixelProgram::fromFile(kProgramFile), sunset());
    EXPECT_EQ(sunset().toJson().dump(), kProgramFile);
}

// A new program writes rc as -1, yet a file without rc is read as 1 (see the missing counts
// below). The two defaults differ and must not be merged. Without rows the key stays, with an
// empty array.
TEST(PixelProgramFile, ANewProgramHasItsDefaultsAndRowsNoneAtAll) {
    const PixelProgram empty = PixelProgram::create(31, "Empty", std::string("19"));
    EXPECT_EQ(empty.fileText().toStdString(),
              R"({"id":"19","item":31,"name":"Empty","repeat":false,"rc":-1,"delay":0,)"
              R"("endBr":0,"endColor":4278190080,"rows":[]})");
    EXPECT_TRUE(PixelProgram::fromFile(empty.fileText()).rows.empty());
}

// The third case has offBr but no onBr and is still read as colours, so offBr alone decides
// nothing.
TEST(PixelProgramFile, ARowIsABrightnessEffectExactlyWhenItHasOnBr) {
    const struct {
        const char* row;
        bool dim;
    } cases[] = {
        {R"({"dId": 1, "rId": 2, "dOn": 0, "dur": 1000, "dir": 0, "tr": 2, "rc": 1, "rd": 0,
             "dOff": 0, "min": 0, "max": 60, "onBr": 100, "offBr": 0})",
         true},
        {R"({"dId": 1, "rId": 2, "dOn": 0, "dur": 1000, "dir": 0, "tr": 2, "rc": 1, "rd": 0,
             "dOff": 0, "min": 0, "max": 60, "onColor": "4294967295",
             "offColor": "4278190080"})",
         false},
        {R"({"dId": 1, "rId": 2, "dOn": 0, "dur": 1000, "dir": 0, "tr": 2, "rc": 1, "rd": 0,
             "dOff": 0, "min": 0, "max": 60, "offBr": 0, "onColor": "4294967295",
             "offColor": "4278190080"})",
         false},
    };
    for (const auto& c : cases) {
        const PixelRowProgram row = PixelRowProgram::fromJson(parseJson(c.row));
        EXPECT_EQ(std::holds_alternative<PixelRowProgramDim>(row.levels), c.dim) << c.row;
        if (c.dim) {
            // The pair is on first, then off: onBr 100 and offBr 0.
            EXPECT_EQ(std::get<PixelRowProgramDim>(row.levels), (PixelRowProgramDim{100, 0}));
        } else {
            // The quoted decimals are ARGB values: 4294967295 is 0xFFFFFFFF, opaque white, and
            // 4278190080 is 0xFF000000, opaque black.
            EXPECT_EQ(std::get<PixelRowProgramRGB>(row.levels),
                      (PixelRowProgramRGB{colors::white, colors::black}));
        }
    }
}

// The row of a program in `cases` goes in "rows": [...] of a program with the keys given.
TEST(PixelProgramFile, MissingCountsTakeTheirDefaultsAndAnyOtherMistakeFailsTheProgram) {
    // Left without braces, rc and rd so that a case can put those two in front or leave them out.
    const char* row = R"("dId": 1, "rId": 2, "dOn": 0, "dur": 1000, "dir": 0, "tr": 0, "dOff": 0,
        "min": 0, "max": 60, "onBr": 100, "offBr": 0)";
    // Each unreadable case spoils one thing: a number as name, 0 for repeat, no delay, endColor as
    // text, a number as id, a row colour as a bare number, a row colour that is a word, and a row
    // without dOff.
    const struct {
        std::string program;
        std::int64_t rc; // of the program; -2: unreadable
        std::int64_t rowRc;
        std::int64_t rowRd;
    } cases[] = {
        {R"("name": "A", "repeat": false, "delay": 0, "endBr": 0, "endColor": 0)", 1, 0, 0},
        {R"("name": "A", "repeat": false, "delay": 0, "endBr": 0, "endColor": 0, "rc": -1,
            "rows": [{)" +
             std::string(row) + R"(}])",
         -1, 1, 0},
        {R"("name": "A", "repeat": false, "delay": 0, "endBr": 0, "endColor": 0,
            "rows": [{"rc": 3, "rd": 40, )" +
             std::string(row) + R"(}])",
         1, 3, 40},
        {R"("name": 5, "repeat": false, "delay": 0, "endBr": 0, "endColor": 0)", -2, 0, 0},
        {R"("name": "A", "repeat": 0, "delay": 0, "endBr": 0, "endColor": 0)", -2, 0, 0},
        {R"("name": "A", "repeat": false, "endBr": 0, "endColor": 0)", -2, 0, 0},
        {R"("name": "A", "repeat": false, "delay": 0, "endBr": 0, "endColor": "0")", -2, 0, 0},
        {R"("id": 5, "name": "A", "repeat": false, "delay": 0, "endBr": 0, "endColor": 0)", -2, 0,
         0},
        {R"("name": "A", "repeat": false, "delay": 0, "endBr": 0, "endColor": 0,
            "rows": [{"dId": 1, "rId": 2, "dOn": 0, "dur": 1000, "dir": 0, "tr": 0, "dOff": 0,
            "min": 0, "max": 60, "onColor": 4294967295, "offColor": "0"}])",
         -2, 0, 0},
        {R"("name": "A", "repeat": false, "delay": 0, "endBr": 0, "endColor": 0,
            "rows": [{"dId": 1, "rId": 2, "dOn": 0, "dur": 1000, "dir": 0, "tr": 0, "dOff": 0,
            "min": 0, "max": 60, "onColor": "white", "offColor": "0"}])",
         -2, 0, 0},
        {R"("name": "A", "repeat": false, "delay": 0, "endBr": 0, "endColor": 0,
            "rows": [{"dId": 1, "rId": 2, "dOn": 0, "dur": 1000, "dir": 0, "tr": 0,
            "min": 0, "max": 60, "onBr": 100, "offBr": 0}])",
         -2, 0, 0},
    };
    for (const auto& c : cases) {
        const Json json = parseJson("{" + c.program + "}");
        // -2 can mark a failure because no readable case expects it; -1 could not, being a value
        // that rc may hold.
        if (c.rc == -2) {
            EXPECT_THROW(PixelProgram::fromJson(json), json::JsonReadError) << c.program;
            continue;
        }
        const PixelProgram program = PixelProgram::fromJson(json);
        EXPECT_EQ(program.rc, c.rc) << c.program;
        // No case gives an item and no readable case gives an id, so these are the values of
        // absent keys.
        EXPECT_EQ(program.item, 0) << c.program;
        EXPECT_EQ(program.id, std::nullopt) << c.program;
        if (!program.rows.empty()) {
            EXPECT_EQ(program.rows[0].rc, c.rowRc) << c.program;
            EXPECT_EQ(program.rows[0].rd, c.rowRd) << c.program;
        }
    }
    // An absent id is written back as null, not left out. The ten characters compared are exactly
    // the opening brace, the key, the colon and null.
    EXPECT_EQ(PixelProgram::fromJson(parseJson(std::string("{") + cases[0].program + "}"))
                  .toJson()
                  .dump()
                  .substr(0, 10),
              R"({"id":null)");
}

// The zero byte a transfer adds, line ends and stray text after the program are dropped. Chopping
// one character takes the outer brace away; the last brace left is then that of the second row,
// and the text up to it is no complete object.
TEST(PixelProgramFile, WhatFollowsTheLastBraceIsNoPartOfTheProgram) {
    const struct {
        QByteArray file;
        bool readable;
    } cases[] = {
        {QByteArray(kProgramFile), true},
        {QByteArray(kProgramFile) + '\0', true},
        {" \n" + QByteArray(kProgramFile) + "\r\n" + '\0' + "garbage", true},
        {QByteArray(kProgramFile) + "\r\nxyz", true},
        {QByteArray(kProgramFile).chopped(1), false},
        {QByteArray(kProgramFile).replace("\"rows\"", "rows"), false},
        {QByteArray("[1, 2]"), false},
        {QByteArray(), false},
    };
    for (const auto& c : cases) {
        if (c.readable)
            EXPECT_EQ(PixelProgram::fromFile(c.file), sunset()) << c.file.toStdString();
        else
            EXPECT_THROW(PixelProgram::fromFile(c.file), json::JsonReadError)
                << c.file.toStdString();
    }
}

// The weekday runs from 1 for Monday to 7 for Sunday, and the seconds are not padded. Wednesday
// 10:00:05 is 3 followed by 10 * 3600 + 5 = 36005, hence 336005. The same second of the same
// weekday a week later gives the same id.
TEST(PixelProgramIds, AnIdIsTheWeekdayFollowedByTheSecondOfTheDay) {
    const struct {
        QDateTime at;
        const char* id;
    } cases[] = {
        {QDateTime(QDate(2026, 12, 16), QTime(10, 0, 5)), "336005"},   // a Wednesday
        {QDateTime(QDate(2026, 12, 14), QTime(0, 0, 9)), "19"},        // a Monday
        {QDateTime(QDate(2026, 12, 20), QTime(23, 59, 59)), "786399"}, // a Sunday
        {QDateTime(QDate(2026, 12, 20), QTime(0, 0, 0)), "70"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PixelProgram::generateId(c.at), c.id) << c.id;
    // The time of the call is not known here, so only the length is checked: one digit of weekday
    // and at least one of seconds.
    EXPECT_GE(PixelProgram::create(31, "Now", std::nullopt).id->size(), 2u);
    EXPECT_EQ(PixelProgram::create(31, "Given", std::string("12")).id, "12");
}

} // namespace
