/*
 * Holds the defaults for a kind that keeps nothing extra and answers neither files nor remotes,
 * and two helpers that tame numbers from telegrams.
 */
#include "SimulatedKind.h"

#include "core/support/JsonCodec.h"

#include <algorithm>

namespace halvoro::boardsim {

Json SimulatedKind::kept() const {
    return Json::object();
}

Json SimulatedKind::fileStored(const QString&, const QByteArray&) {
    return Json::array();
}

Json SimulatedKind::keyPressed(const Json&) {
    return Json::array();
}

// A negative time becomes 0, and 90000000 becomes 86400000.
std::int64_t timerMs(std::int64_t ms) {
    return std::clamp<std::int64_t>(ms, 0, kLongestTimerMs);
}

// A number written as 5.0 gives the fallback too.
std::int64_t integerIn(const Json& object, const char* key, std::int64_t fallback) {
    if (!object.is_object()) return fallback;
    const auto found = object.find(key);
    return found != object.end() && found->is_number_integer() ? found->get<std::int64_t>()
                                                               : fallback;
}

} // namespace halvoro::boardsim
