#pragma once

#include "core/model/items/musicplayer/PlayModeType.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

namespace halvoro {

// The symbol of a play mode: repeat, repeat one, a straight arrow for the list once, shuffle.
inline Symbol playModeSymbol(PlayModeType mode) {
    switch (mode) {
    case PlayModeType::repeat_all:
        return Symbol::Repeat;
    case PlayModeType::repeat_one:
        return Symbol::RepeatOne;
    case PlayModeType::list:
        return Symbol::ArrowRight;
    case PlayModeType::shuffle:
        return Symbol::Shuffle;
    }
    return Symbol::Repeat;
}

} // namespace halvoro
