#pragma once

#include <string>

namespace halvoro {

// A reading as the meters write a floating-point number: the fewest digits that read back as the
// same number, and at least one decimal (230 is "230.0", 221.5 stays "221.5").
std::string readingText(double value);

} // namespace halvoro
