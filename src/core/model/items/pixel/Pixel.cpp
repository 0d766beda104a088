/*
 * Keeps an addressable strip's rows and stored programs, sends its commands and applies the
 * board's reports. The sending methods change no field here; new values arrive through
 * onUpdateItem. Program contents travel as files through ItemPort, with the outcome handed to a
 * callback, and a successful save asks for the program list again. That list may come in several
 * pages, and the default, start and end programs are looked up in it by id.
 */
#include "core/model/items/pixel/Pixel.h"

#include "core/model/item/ItemKind.h"
#include "core/model/item/ItemPort.h"
#include "core/model/session/SessionContext.h"
#include "core/protocol/file/BoardPath.h"
#include "core/protocol/telegram/DELETE_PIXEL_PROGRAM.h"
#include "core/protocol/telegram/GET_PIXEL_PROGRAMS.h"
#include "core/protocol/telegram/PLAY_PIXEL_PROGRAMS.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonRead.h"

#include <QPointer>

#include <algorithm>
#include <array>
#include <tuple>

namespace halvoro {

HALVORO_ITEM_KIND(pixel, Pixel);
namespace {

// Gives "" both for no program and for a program without an id.
std::string idOf(const std::optional<PixelProgram>& program) {
    return program ? program->id.value_or(std::string()) : std::string();
}

// A program id as the board sends it, a number or a text, as the text the list keeps.
std::string programIdText(const Json& value) {
    // A text is taken as it is, because dump() would put quotes around it. The number 7 becomes
    // "7" and so matches a program listed under the text "7".
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

// The keys the strip reads itself; messageKeys appends them to the report keys it shares with
// StripLight.
constexpr std::string_view pixelOwnKeys[] = {"programMode", "programs", "defaultProgram",
                                             "startProgram", "endProgram"};

} // namespace

// The folder is built from the id that the base class has already set: id 12 gives
// "/0:/Pixel_12/".
Pixel::Pixel(ItemRecord item)
    : StripLight(std::move(item)), programsPath("/0:/Pixel_" + std::to_string(id) + "/") {
    // Without options the strip keeps the default type and has no rows.
    if (!hasOptions()) return;
    if (const Json* named = typeOption()) {
        const auto kind =
            named->is_string() ? pixelTypeNamed(named->get<std::string>()) : std::nullopt;
        // This throws, so the dereference below is reached only with a known type.
        if (!kind) json::wrongType("type", "a pixel strip type");
        type = *kind;
    }
    if (const Json* rows = json::optionalList(*options, "devices")) {
        std::int64_t row = 0;
        for (const Json& record : *rows) {
            json::requiredInteger(record, "is_backward"); // not kept, but must be an integer
            // Rows are numbered from 1 by their place in the list, whatever their own ids are.
            devices.emplace_back(json::requiredInteger(record, "id"), ++row,
                                 json::requiredInteger(record, "device_id"),
                                 json::requiredInteger(record, "pixel_start"),
                                 json::requiredInteger(record, "pixel_count"));
        }
    }
}

void Pixel::writeOptions(JsonWriter& out) {
    const Json* rows = json::optionalList(optionsObject(), "devices");
    // Checked before the object is opened, so a missing list throws with nothing written.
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
    // A given id wins, even an empty one, which names no program; otherwise the id of the program
    // the strip holds is sent.
    named.defaultProgram = programsChange.defaultProgram.value_or(idOf(defaultProgram));
    named.startProgram = programsChange.startProgram.value_or(idOf(startProgram));
    named.endProgram = programsChange.endProgram.value_or(idOf(endProgram));
    named.programMode = programsChange.programMode.value_or(programMode);
    sendConfigOutput(change, named);
}

void Pixel::changeProgramMode(bool value) const {
    PixelProgramsChange mode;
    // Asking for program mode with an empty list sends false. The list is the one last reported,
    // so it must have been fetched before program mode can be turned on.
    mode.programMode = value && !programs.empty();
    sendConfigOutputCommand({}, mode);
}

void Pixel::playProgram(const std::string& programId) const {
    sendTelegram(PLAY_PIXEL_PROGRAMS(id, programId).toJson());
}

void Pixel::deleteProgram(const std::string& programId) const {
    // The program stays in `programs` until the board sends a new listing.
    sendTelegram(DELETE_PIXEL_PROGRAM(id, programId).toJson());
}

void Pixel::getPixelPrograms() const {
    sendTelegramCommand(GET_PIXEL_PROGRAMS(id));
}

bool Pixel::saveProgram(const PixelProgram& program, std::function<void()> onSaved) {
    // The id is the file's name, and a program read from a file may carry any text there.
    const std::optional<std::string> path =
        program.id ? BoardPath::join(programsPath, *program.id) : std::nullopt;
    ItemPort* port = context ? context->items : nullptr;
    if (!path || !port) return false;
    // The transfer can outlive the strip; the guarded pointer turns null when the strip is
    // destroyed, and the callback then does nothing.
    QPointer<Pixel> self(this);
    return port->upload(*this, *path, program.fileText(),
                        [self, onSaved = std::move(onSaved)](bool written) {
                            // A failed write ends here without a signal, and `onSaved` is not
                            // called, so a true result from saveProgram means only that the upload
                            // started.
                            if (!self || !written) return;
                            self->getPixelPrograms();
                            Q_EMIT self->programSaved();
                            if (onSaved) onSaved();
                        });
}

bool Pixel::loadProgram(const std::string& programId,
                        std::function<void(PixelProgram program)> onLoaded) const {
    const std::optional<std::string> path = BoardPath::join(programsPath, programId);
    ItemPort* port = context ? context->items : nullptr;
    if (!path || !port) return false;
    return port->download(*this, *path,
                          [itemId = id, onLoaded = std::move(onLoaded)](const QByteArray& data) {
                              std::optional<PixelProgram> program;
                              try {
                                  program = PixelProgram::fromFile(data);
                              } catch (const std::exception& error) {
                                  AppLogger::d(QStringLiteral("strip %1: unreadable program: %2")
                                                   .arg(itemId)
                                                   .arg(QString::fromUtf8(error.what())));
                                  // Returning here keeps the empty optional from being
                                  // dereferenced below.
                                  return;
                              }
                              onLoaded(std::move(*program));
                          });
}

// The pointer goes into `programs` and is valid only until that list changes, so callers copy what
// they want to keep.
const PixelProgram* Pixel::listedProgram(const std::string& programId) const {
    for (const PixelProgram& program : programs)
        if (program.id == programId) return &program;
    return nullptr;
}

void Pixel::onUpdateItem(const Json& json, const Command*) {
    const auto shown = [this] {
        return std::tuple(shownState(), programMode, programs, defaultProgram, startProgram,
                          endProgram);
    };
    // Copies of the values, taken before the report is applied; the list of programs is compared
    // entry by entry as well.
    const auto before = shown();
    bool listDone = false;
    // The board's messages to other items (an alarm panel's "users") reach the strip too.
    if (!json::find(json, "users")) {
        applyOutputReport(json);
        programMode = json::boolean(json, "programMode", programMode);
        if (const Json* page = json::optionalList(json, "programs")) {
            // The page is collected apart first: if an entry is malformed, the exception leaves
            // the present list whole.
            std::vector<PixelProgram> listed;
            for (const Json& entry : *page) {
                const Json* listedId = json::find(entry, "id");
                listed.push_back({.item = id,
                                  .name = json::requiredText(entry, "name"),
                                  .id = listedId ? programIdText(*listedId) : std::string()});
            }
            // A page without "append" 1 starts the list anew; one with it adds to the end. Two
            // pages of 10 and 4 programs, the second with "append" 1, give 14.
            if (!json::isIntegerOne(json, "append")) programs.clear();
            programs.insert(programs.end(), listed.begin(), listed.end());
            listDone = json::isIntegerOne(json, "done");
        }
        // Resolved after the list is applied, so a report can name a program that it lists itself.
        // Each is kept as a copy and survives the list being replaced.
        for (auto [key, named] :
             {std::pair{"defaultProgram", &defaultProgram},
              std::pair{"startProgram", &startProgram}, std::pair{"endProgram", &endProgram}})
            if (const Json* value = json::find(json, key))
                if (const PixelProgram* program = listedProgram(programIdText(*value)))
                    *named = *program;
        applyEffectReport(json);
    }
    // The board's answer to playing a program.
    if (const Json* com = json::find(json, "com");
        com && com->is_number_integer() && com->get<std::int64_t>() == 22) {
        // Looked up in the list as it stands after this message. A missing "pId" still emits the
        // signal, with an empty name.
        const Json* played = json::find(json, "pId");
        const PixelProgram* program = played ? listedProgram(programIdText(*played)) : nullptr;
        Q_EMIT programRan(program ? program->name : std::string());
    }
    // The last page redraws even if the list came out the same, so a view hears of every completed
    // listing.
    if (listDone || shown() != before) updateViews();
}

std::span<const std::string_view> Pixel::messageKeys() const {
    static const auto keys = [] {
        // The inner copy runs first and returns the place after the shared keys, where the strip's
        // own keys continue. The array is static because the returned span only points into it.
        std::array<std::string_view, std::size(reportKeys) + std::size(pixelOwnKeys)> all{};
        std::ranges::copy(pixelOwnKeys, std::ranges::copy(reportKeys, all.begin()).out);
        return all;
    }();
    return keys;
}

} // namespace halvoro
