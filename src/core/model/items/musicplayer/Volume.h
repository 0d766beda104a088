#pragma once

#include "core/model/items/musicplayer/VolumeInput.h"
#include "core/protocol/audio/AudioCommands.h"
#include "core/support/Json.h"

#include <array>
#include <cstdint>
#include <string>

namespace halvoro {

// A music player's sound settings: input, master, tone and the four output levels.
class Volume {
public:
    static constexpr std::size_t outputCount = 4;

    std::int64_t input = 0;
    std::int64_t master = 31;
    std::int64_t bass = 8;
    std::int64_t treble = 8;
    // "ch1" to "ch4".
    std::array<std::int64_t, outputCount> ch{100, 100, 100, 100};
    // "ch1Enabled" to "ch4Enabled": the outputs a scene's music sets.
    std::array<bool, outputCount> chEnabled{true, true, true, true};
    std::array<VolumeInput, 3> inputs{{{"سیستم", 0}, {"ورودی 1", 1}, {"ورودی 2", 2}}};

    // All eight numbers are required (throws json::JsonReadError); a missing flag reads true.
    static Volume fromJson(const Json& json);
    // The twelve keys: input, master, bass, treble, ch1 to ch4, ch1Enabled to ch4Enabled.
    Json toJson() const;

    // The eight levels a player is set to (COMM_AUDIO_SET_OPTIONS).
    SoundLevels levels() const;

    // Sets master from a linear slider value: the integer part of log10(x) × 35.5, never below 0.
    void setMasterLog(double linear);
    // The linear slider value of master: the integer part of 10^(master / 35.5), at most the
    // largest integer.
    std::int64_t masterLinear() const;
    // The name of the input with this id; "" when there is none.
    std::string getInputName(std::int64_t inputId) const;
};

} // namespace halvoro
