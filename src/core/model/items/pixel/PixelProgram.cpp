/*
 * Converts light programs between their structs and the board's JSON. Tables of fields drive both
 * reading and writing, so a key listed there is handled the same way in both directions;
 * `endColor` and the levels of a row need code of their own around the tables. The two `write`
 * methods do the output, and `toJson` and `fileText` differ only in the writer they pass in.
 * Reading ends in `fromJson`, which `fromFile` reaches after cutting the file down to its JSON
 * object.
 */
#include "core/model/items/pixel/PixelProgram.h"

#include "core/model/items/pixel/PixelRow.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonFields.h"
#include "core/support/JsonTextWriter.h"

#include <charconv>

namespace halvoro {

namespace {

// The levels are missing from this table because their keys depend on the variant held; `fromJson`
// and `write` add them after these members.
constexpr json::Field<PixelRowProgram> pixelRowProgramFields[] = {
    json::field<&PixelRowProgram::deviceId>("dId", json::required),
    json::field<&PixelRowProgram::rowId>("rId", json::required),
    json::field<&PixelRowProgram::offset>("dOn", json::required),
    json::field<&PixelRowProgram::duration>("dur", json::required),
    json::field<&PixelRowProgram::direction>("dir", json::required),
    json::field<&PixelRowProgram::tr>("tr", json::required),
    json::field<&PixelRowProgram::rc>("rc", json::orElse(1)),
    json::field<&PixelRowProgram::rd>("rd"),
    json::field<&PixelRowProgram::offsetOff>("dOff", json::required),
    json::field<&PixelRowProgram::min>("min", json::required),
    json::field<&PixelRowProgram::max>("max", json::required),
};

// "endColor", an integer, goes between these two parts.
constexpr json::Field<PixelProgram> pixelProgramHeadFields[] = {
    json::field<&PixelProgram::id>("id"),
    json::field<&PixelProgram::item>("item"),
    json::field<&PixelProgram::name>("name", json::required),
    json::field<&PixelProgram::repeat>("repeat", json::required),
    json::field<&PixelProgram::rc>("rc", json::orElse(1)),
    json::field<&PixelProgram::delay>("delay", json::required),
    json::field<&PixelProgram::endBr>("endBr", json::required),
};
constexpr json::Field<PixelProgram> pixelProgramRowsFields[] = {
    json::field<&PixelProgram::rows>("rows"),
};

// A row colour travels as the decimal text of its 32-bit ARGB value.
Color rowColor(const Json& row, std::string_view key) {
    const std::string text = json::requiredText(row, key);
    // `from_chars` takes no sign, space or prefix for an unsigned number and reports overflow, so
    // "-1", "" and "4294967296" are refused. The check on `end` refuses trailing text such as
    // "12px". "4278190080" is accepted and gives 0xFF000000, opaque black.
    std::uint32_t argb = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), argb);
    if (error != std::errc() || end != text.data() + text.size())
        json::wrongType(key, "the decimal text of a 32-bit colour");
    return Color::fromArgb(argb);
}

} // namespace

PixelRowProgram PixelRowProgram::over(const PixelRow& row, bool dim) {
    PixelRowProgram effect;
    effect.deviceId = row.deviceId;
    effect.rowId = row.id;
    effect.min = row.pixelStart;
    // A row starting at 30 with 60 pixels gets 30 and 90, so `max` is one past the index of its
    // last pixel, 89.
    effect.max = row.pixelStart + row.pixelCount;
    // A new variant holds its first alternative, the brightness pair 100 and 0, so only the colour
    // kind has to be set.
    if (!dim) effect.levels = PixelRowProgramRGB();
    return effect;
}

PixelRowProgram PixelRowProgram::fromJson(const Json& json) {
    PixelRowProgram row;
    json::read(json, row, pixelRowProgramFields);
    // "onBr" alone decides the kind: once it is there "offBr" is required too and colours are not
    // read; without it both colours are required.
    if (json::find(json, "onBr"))
        row.levels = PixelRowProgramDim{json::requiredInteger(json, "onBr"),
                                        json::requiredInteger(json, "offBr")};
    else
        row.levels = PixelRowProgramRGB{rowColor(json, "onColor"), rowColor(json, "offColor")};
    return row;
}

void PixelRowProgram::write(JsonWriter& out) const {
    out.beginObject();
    json::writeMembers(out, *this, pixelRowProgramFields);
    if (const auto* dim = std::get_if<PixelRowProgramDim>(&levels)) {
        out.member("offBr", dim->offBr);
        out.member("onBr", dim->onBr);
    } else {
        const auto& rgb = std::get<PixelRowProgramRGB>(levels);
        // Decimal text, the form `rowColor` reads back: opaque white goes out as "4294967295".
        out.member("offColor", std::to_string(rgb.offColor.argb()));
        out.member("onColor", std::to_string(rgb.onColor.argb()));
    }
    out.endObject();
}

PixelProgram PixelProgram::create(std::int64_t item, std::string name,
                                  std::optional<std::string> id) {
    // An id counts as given even when it is an empty string; only `nullopt` leads to a generated
    // one. The members not named here keep the defaults of the struct.
    return {.item = item, .name = std::move(name), .id = id ? std::move(id) : generateId()};
}

// Wednesday 01:02:03 is day 3 and second 3723, giving "33723"; Monday 00:00:05 gives "15". The
// seconds are not padded, but the weekday is one digit, so the two parts stay distinct.
std::string PixelProgram::generateId(const QDateTime& now) {
    const QTime time = now.time();
    return std::to_string(now.date().dayOfWeek()) +
           std::to_string(time.hour() * 3600 + time.minute() * 60 + time.second());
}

PixelProgram PixelProgram::fromJson(const Json& json) {
    PixelProgram program;
    json::read(json, program, pixelProgramHeadFields);
    // The cast keeps the low 32 bits, so -16777216 and 4278190080 both mean 0xFF000000. `write`
    // puts out the unsigned form, so a colour read as a negative number is written as a positive
    // one.
    program.endColor = Color::fromArgb(std::uint32_t(json::requiredInteger(json, "endColor")));
    json::read(json, program, pixelProgramRowsFields);
    return program;
}

void PixelProgram::write(JsonWriter& out) const {
    out.beginObject();
    json::writeMembers(out, *this, pixelProgramHeadFields);
    out.member("endColor", std::int64_t{endColor.argb()});
    json::writeMembers(out, *this, pixelProgramRowsFields);
    out.endObject();
}

Json PixelProgram::toJson() const {
    JsonDocumentWriter out;
    write(out);
    return out.take();
}

QByteArray PixelProgram::fileText() const {
    JsonTextWriter out;
    write(out);
    return QByteArray::fromStdString(out.take());
}

PixelProgram PixelProgram::fromFile(const QByteArray& bytes) {
    // For the 13 bytes of {"name":"a"} and a zero byte, the last brace is at index 11 and the
    // first 12 bytes are kept. Without a brace the index is -1, caught before it is used as a
    // length.
    const qsizetype end = bytes.lastIndexOf('}');
    if (end < 0) json::wrongType("program", "a JSON object");
    const QByteArray text = bytes.first(end + 1).trimmed();
    Json parsed = parseJsonOrDiscarded(std::string_view(text.constData(), size_t(text.size())));
    // Text that does not parse and JSON that is no object end in the same error, so callers have
    // one kind of failure to handle.
    if (parsed.is_discarded() || !parsed.is_object()) json::wrongType("program", "a JSON object");
    return fromJson(parsed);
}

} // namespace halvoro
