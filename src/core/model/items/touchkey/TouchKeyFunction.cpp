/*
 * Maps catalogue codes to enumerators by a range check: 15 gives Open, 16 and -1 give NoFunction.
 */
#include "core/model/items/touchkey/TouchKeyFunction.h"

namespace halvoro {

TouchKeyFunction touchKeyFunctionOf(std::int64_t code) {
    constexpr auto last = static_cast<std::int64_t>(TouchKeyFunction::Open);
    return code >= 0 && code <= last ? static_cast<TouchKeyFunction>(code)
                                     : TouchKeyFunction::NoFunction;
}

} // namespace halvoro
