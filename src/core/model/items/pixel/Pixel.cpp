#include "core/model/items/pixel/Pixel.h"

#include "core/model/item/ItemKind.h"
#include "core/protocol/telegram/DELETE_PIXEL_PROGRAM.h"
#include "core/protocol/telegram/GET_PIXEL_PROGRAMS.h"
#include "core/protocol/telegram/PLAY_PIXEL_PROGRAMS.h"
#include "core/support/JsonRead.h"

namespace halvoro {

HALVORO_ITEM_KIND(pixel, Pixel);
namespace {

std::string idOf(const std::optional<PixelProgram>& program) {
    return program ? program->id : std::string();
}

} // namespace

Pixel::Pixel(ItemRecord item)
    : StripLight(std::move(item)), programsPath("/0:/Pixel_" + std::to_string(id) + "/") {
    if (!hasOptions()) return;
    if (const Json* named = typeOption()) {
        const auto kind =
            named->is_string() ? pixelTypeNamed(named->get<std::string>()) : std::nullopt;
        if (!kind) json::wrongType("type", "a pixel strip type");
        type = *kind;
    }
    if (const Json* rows = json::optionalList(*options, "devices")) {
        std::int64_t row = 0;
        for (const Json& record : *rows) {
            json::requiredInteger(record, "is_backward"); // not kept, but must be an integer
            devices.emplace_back(json::requiredInteger(record, "id"), ++row,
                                 json::requiredInteger(record, "device_id"),
                                 json::requiredInteger(record, "pixel_start"),
                                 json::requiredInteger(record, "pixel_count"));
        }
    }
}

void Pixel::writeOptions(JsonWriter& out) {
    const Json* rows = json::optionalList(optionsObject(), "devices");
    if (!rows) json::wrongType("devices", "a list");
    out.beginObject();
    writeOptionOrNull(out, "start", "start_sensor_id");
    writeOptionOrNull(out, "end", "end_sensor_id");
    writeOptionOrNull(out, "type", "type");
    writeOptionOrNull(out, "color_sequence", "color_sequence");
    out.member("devices", devicesDbForm(*rows));
    out.endObject();
}

void Pixel::sendConfigOutputCommand(const StripConfigChange& change,
                                    const PixelProgramsChange& programsChange) const {
    PixelPrograms named;
    named.defaultProgram = programsChange.defaultProgram.value_or(idOf(defaultProgram));
    named.startProgram = programsChange.startProgram.value_or(idOf(startProgram));
    named.endProgram = programsChange.endProgram.value_or(idOf(endProgram));
    named.programMode = programsChange.programMode.value_or(programMode);
    sendConfigOutput(change, named);
}

void Pixel::changeProgramMode(bool value) const {
    PixelProgramsChange mode;
    mode.programMode = value && !programs.empty();
    sendConfigOutputCommand({}, mode);
}

void Pixel::playProgram(const std::string& programId) const {
    sendTelegram(PLAY_PIXEL_PROGRAMS(id, programId).toJson());
}

void Pixel::deleteProgram(const std::string& programId) const {
    sendTelegram(DELETE_PIXEL_PROGRAM(id, programId).toJson());
}

void Pixel::getPixelPrograms() const {
    sendTelegramCommand(GET_PIXEL_PROGRAMS(id));
}

} // namespace halvoro
