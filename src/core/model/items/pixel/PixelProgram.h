#pragma once

#include "core/model/item/Color.h"
#include "core/support/Json.h"

#include <QByteArray>
#include <QDateTime>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace halvoro {

class JsonWriter;
class PixelRow;

// The brightness in percent of a row effect before and after its status change.
struct PixelRowProgramDim {
    std::int64_t onBr = 100;
    std::int64_t offBr = 0;
    friend bool operator==(const PixelRowProgramDim&, const PixelRowProgramDim&) = default;
};

// The colours of a row effect before and after its status change.
struct PixelRowProgramRGB {
    Color onColor = colors::white;
    Color offColor = colors::black;
    friend bool operator==(const PixelRowProgramRGB&, const PixelRowProgramRGB&) = default;
};

// One row effect of a program: part of one physical row lit with a brightness or a colour, with
// its timing, direction and repetition. Times are milliseconds.
struct PixelRowProgram {
    // A new effect over the whole of `row`, with the defaults: a brightness effect for a dim
    // strip (`dim`), a colour effect for the others.
    static PixelRowProgram over(const PixelRow& row, bool dim);

    std::int64_t deviceId = 0;
    // The `PixelRow` the effect applies to.
    std::int64_t rowId = 0;
    // Before the effect becomes active.
    std::int64_t offset = 0;
    std::int64_t duration = 1000;
    // 0 direct, 1 reverse.
    std::int64_t direction = 0;
    // Transmission: 0 continuous, 1 momentary, 2 comet.
    std::int64_t tr = 0;
    // Repetitions, and the delay between them.
    std::int64_t rc = 1;
    std::int64_t rd = 0;
    // Before the status change.
    std::int64_t offsetOff = 0;
    // The active range, absolute pixel indexes.
    std::int64_t min = 0;
    std::int64_t max = 0;
    // The file does not name the kind: a row with "onBr" is a brightness effect.
    std::variant<PixelRowProgramDim, PixelRowProgramRGB> levels;

    static PixelRowProgram fromJson(const Json& json);
    void write(JsonWriter& out) const;
    friend bool operator==(const PixelRowProgram&, const PixelRowProgram&) = default;
};

// A light program that the board stores for a pixel strip and plays by itself; as the board's
// program list names it, only `item`, `name` and `id` are known.
struct PixelProgram {
    // The strip's item id.
    std::int64_t item = 0;
    std::string name{};
    // Also the program's file name in the strip's folder on the board.
    std::optional<std::string> id{};
    bool repeat = false;
    // Repeat count; -1 repeats without end.
    std::int64_t rc = -1;
    // Milliseconds between repetitions.
    std::int64_t delay = 0;
    // What the program leaves on the strip when it ends.
    std::int64_t endBr = 0;
    Color endColor = colors::black;
    std::vector<PixelRowProgram> rows{};

    // A new program, with a new id when none is given.
    static PixelProgram create(std::int64_t item, std::string name,
                               std::optional<std::string> id = std::nullopt);
    // A new id from the local clock: the weekday (1 Monday to 7 Sunday) followed by the second
    // of the day, both in decimal. Two programs made in the same second share it.
    static std::string generateId(const QDateTime& now = QDateTime::currentDateTime());

    // Throws json::JsonReadError for a value of the wrong type or a required key missing.
    static PixelProgram fromJson(const Json& json);
    void write(JsonWriter& out) const;
    Json toJson() const;
    // The board file's text (the transfer appends the zero byte).
    QByteArray fileText() const;
    // The program a board file holds: the text up to its last "}" (what follows, such as the
    // zero byte, is no part of it). Throws json::JsonReadError when there is none to read.
    static PixelProgram fromFile(const QByteArray& bytes);
    friend bool operator==(const PixelProgram&, const PixelProgram&) = default;
};

} // namespace halvoro
