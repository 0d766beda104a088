/*
 * Reads and writes a player's sound settings as JSON and converts its master level to and from a
 * linear slider value. One field table serves both fromJson and toJson, so the four named numbers
 * keep the same keys in both directions; the output keys are built from the array index. Master is
 * stored on a logarithmic scale, and both conversions drop the fraction, so a round trip can lose
 * a step.
 */
#include "core/model/items/musicplayer/Volume.h"

#include "core/support/JsonFields.h"

#include <cmath>
#include <limits>

namespace halvoro {
namespace {

constexpr double masterScale = 35.5;

// Keys count from 1 while the arrays count from 0: index 2 gives "ch3", or "ch3Enabled" with the
// suffix.
std::string outputKey(std::size_t index, const char* suffix = "") {
    return "ch" + std::to_string(index + 1) + suffix;
}

// Followed by each output's level, "ch1" ... "ch4", and whether it is on, "ch1Enabled" ...
constexpr json::Field<Volume> volumeFields[] = {
    json::field<&Volume::input>("input", json::required),
    json::field<&Volume::master>("master", json::required),
    json::field<&Volume::bass>("bass", json::required),
    json::field<&Volume::treble>("treble", json::required),
};

} // namespace

SoundLevels Volume::levels() const {
    return {.treble = treble, .bass = bass, .input = input, .master = master, .ch = ch};
}

Volume Volume::fromJson(const Json& json) {
    // The JSON carries no input names, so the result has the default ones.
    Volume volume;
    json::read(json, volume, volumeFields);
    for (std::size_t i = 0; i < outputCount; ++i) {
        volume.ch[i] = json::requiredInteger(json, outputKey(i));
        volume.chEnabled[i] = json::boolean(json, outputKey(i, "Enabled"), true);
    }
    return volume;
}

Json Volume::toJson() const {
    JsonDocumentWriter out;
    out.beginObject();
    json::writeMembers(out, *this, volumeFields);
    for (std::size_t i = 0; i < outputCount; ++i)
        out.member(outputKey(i), ch[i]);
    for (std::size_t i = 0; i < outputCount; ++i)
        out.member(outputKey(i, "Enabled"), chEnabled[i]);
    out.endObject();
    return out.take();
}

void Volume::setMasterLog(double linear) {
    const double level = std::log10(linear) * masterScale;
    // Zero gives minus infinity and a negative value gives NaN; both become 0, as does a slider
    // value below 1. For example, 100 gives 2 × 35.5 = 71.
    master = level > 0 && std::isfinite(level) ? static_cast<std::int64_t>(level) : 0;
}

std::int64_t Volume::masterLinear() const {
    const double linear = std::pow(10.0, static_cast<double>(master) / masterScale);
    // A board's master is any integer: a level whose linear value has no integer form is
    // clamped, not cast (which is undefined).
    constexpr double kBeyondRange = 9223372036854775808.0; // 2^63
    // Written as a negated "less than" so that infinity is clamped too; the clamp starts at master
    // 674. Below it the fraction is cut: 31 gives 7, which setMasterLog turns into 30.
    if (!(linear < kBeyondRange)) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(linear);
}

std::string Volume::getInputName(std::int64_t inputId) const {
    for (const VolumeInput& entry : inputs)
        if (entry.id == inputId) return entry.name;
    return {};
}

} // namespace halvoro
