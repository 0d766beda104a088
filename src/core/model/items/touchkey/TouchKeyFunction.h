#pragma once

#include <cstdint>

namespace halvoro {

// What a touch key does; the index is the function code of the panel's catalogue layout.
enum class TouchKeyFunction {
    NoFunction,
    Toggle,
    Scene,
    DimInc,
    DimDec,
    RedInc,
    RedDec,
    GreenInc,
    GreenDec,
    BlueInc,
    BlueDec,
    Pump,
    Speed,
    Close,
    Stop,
    Open,
};

// The function of a catalogue code; NoFunction for a code outside 0 to 15.
TouchKeyFunction touchKeyFunctionOf(std::int64_t code);

} // namespace halvoro
