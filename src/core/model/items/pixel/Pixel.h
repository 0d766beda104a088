#pragma once

#include "core/model/item/ShowInRegion.h"
#include "core/model/items/pixel/PixelEffect.h"
#include "core/model/items/pixel/PixelProgram.h"
#include "core/model/items/pixel/PixelRow.h"
#include "core/model/items/pixel/PixelType.h"
#include "core/model/items/pixel/StripLight.h"

#include <functional>
#include <span>
#include <string_view>

namespace halvoro {

// The stored programs a strip's settings name, by their ids, and whether it plays them; each one
// left out goes as the strip has it.
struct PixelProgramsChange {
    std::optional<std::string> defaultProgram;
    std::optional<std::string> startProgram;
    std::optional<std::string> endProgram;
    std::optional<bool> programMode;
};

// An addressable light strip, possibly laid out as several rows on several boards.
class Pixel : public StripLight, public ShowInRegion {
    Q_OBJECT

public:
    // Reads the type and the rows from the options; throws for a type that names no kind or a
    // malformed row record.
    explicit Pixel(ItemRecord item);

    PixelType type = PixelType::dim;
    // True: the strip runs programs; false: default control.
    bool programMode = false;
    // The programs stored on the board for the strip, as the board last listed them.
    std::vector<PixelProgram> programs;
    // Played by default in program mode, and when the start or the end sensor senses presence.
    std::optional<PixelProgram> defaultProgram;
    std::optional<PixelProgram> startProgram;
    std::optional<PixelProgram> endProgram;
    std::vector<PixelRow> devices;
    // The strip's program folder on the board.
    std::string programsPath;

    // {"start", "end", "type", "color_sequence", "devices"} from the options; throws without
    // options or without a "devices" list.
    void writeOptions(JsonWriter& out) override;

    // The strip's settings with the given ones over them; a program none names goes as "".
    void sendConfigOutputCommand(const StripConfigChange& change = {},
                                 const PixelProgramsChange& programsChange = {}) const;
    // Program mode on or off; a strip without stored programs has nothing to play, so it stays
    // off.
    void changeProgramMode(bool value) const;
    void playProgram(const std::string& programId) const;
    void deleteProgram(const std::string& programId) const;
    // Asks for the list of the strip's stored programs.
    void getPixelPrograms() const;
    // Writes `program` as its file in the strip's folder on the board. When the board took the
    // whole file, asks for the list again, tells `programSaved` and calls `onSaved`. False, with
    // nothing done, when the program has no id that names a file, the strip has no board or
    // that file is in transfer already.
    bool saveProgram(const PixelProgram& program, std::function<void()> onSaved = {});
    // Reads the program `programId` from the strip's folder on the board and hands it to
    // `onLoaded`; a file that holds no program is logged, and `onLoaded` is not called. False
    // when the read did not start.
    bool loadProgram(const std::string& programId,
                     std::function<void(PixelProgram program)> onLoaded) const;

    // Applies the output keys of a board report (see StripLight), "programMode", the program
    // list ("programs" of {"id", "name"}, a page after the first when "append" is 1), the
    // programs it names ("defaultProgram", "startProgram", "endProgram", kept as they were when
    // the list has none of that id), the effect and its count, and redraws when anything
    // changed or the list's last page ("done" 1) came. A message with "users" is no state of the
    // strip. Throws json::JsonReadError at the first mistyped key before the programs it names:
    // the keys before it stay applied and nothing is redrawn. The board's answer to playing a
    // program ("com" 22) tells `programRan` in any case.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;

Q_SIGNALS:
    // The board took a program saved to it.
    void programSaved();
    // The board ran the program (its name, or "" when the list has no program of its id).
    void programRan(const std::string& name);

private:
    // The first program of the list whose id is `id`, or none.
    const PixelProgram* listedProgram(const std::string& id) const;
};

} // namespace halvoro
