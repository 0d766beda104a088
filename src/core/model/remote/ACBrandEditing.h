#pragma once

#include "core/model/remote/ACFan.h"
#include "core/model/remote/ACMode.h"
#include "core/support/Json.h"

#include <cstdint>
#include <string>
#include <vector>

namespace halvoro {

// Editing an air-conditioner frame of the IR brand database: its code records ("name",
// "frequency", "data" and, from the server, "id"), as the editor keeps and sends them.

// Every code captured for the database is stored at this carrier frequency.
inline constexpr std::int64_t kACBrandCaptureFrequency = 38000;
// A captured code longer than this, written as text, is refused: the server keeps no more.
inline constexpr std::size_t kACBrandMaxCodeChars = 512;

// A captured code as the database's "data" text: "9000, 4500, 560".
std::string acBrandCodeText(const std::vector<std::int64_t>& code);

// The name prefix of the codes of one swing, mode and fan: "f_c_a".
std::string acBrandCodePrefix(bool swing, ACMode mode, ACFan fan);
// Some record's name contains the prefix of that swing, mode and fan.
bool acBrandCodeExists(const std::vector<Json>& records, bool swing, ACMode mode, ACFan fan);
// Removes every record whose name contains the prefix followed by "_": the temperature codes of
// that swing, mode and fan.
void removeACBrandCodes(std::vector<Json>& records, bool swing, ACMode mode, ACFan fan);
// Removes every record named exactly `exactName`.
void removeACBrandCodesNamed(std::vector<Json>& records, const std::string& exactName);

// The body that sends an editor's changes of `initial` into `edited`, matched by name:
// "insert_list" (records new by name, unchanged), "update_list" ({"id" of the first initial
// record of that name, "data"}, unchanged ones too), "delete_list" ({"id"} of initial names
// gone), in that order, each only when not empty; {} when all are.
Json acBrandSaveBody(const std::vector<Json>& initial, const std::vector<Json>& edited);

// Learning the temperature codes of one swing, mode and fan, one capture per temperature from
// 16 up to the mode's last (32 with a temperature range, else 16).
class ACBrandLearning {
public:
    enum class Take {
        // Not started, paused or finished: nothing changed.
        ignored,
        // Stored for the temperature; the temperature went up or learning finished.
        learned,
        // Longer than 512 characters: learning pauses until `resume`, at the same temperature.
        tooLong,
    };

    ACBrandLearning(bool swing, ACMode mode, ACFan fan);

    Take take(const std::vector<std::int64_t>& code);
    void start() { started_ = true; }
    void resume() { paused_ = false; }
    // Back to 16 with nothing learned, not started.
    void restart();

    bool started() const { return started_; }
    bool finished() const { return finished_; }
    bool paused() const { return paused_; }
    std::int64_t temperature() const { return temperature_; }
    std::int64_t lastTemperature() const;
    const std::vector<Json>& learnedCodes() const { return learned_; }

private:
    bool swing_;
    ACMode mode_;
    ACFan fan_;
    bool started_ = false;
    bool finished_ = false;
    bool paused_ = false;
    std::int64_t temperature_ = 16;
    std::vector<Json> learned_;
};

} // namespace halvoro
