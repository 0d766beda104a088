#include "SimulatedUniversalRemote.h"

#include <vector>

namespace halvoro::boardsim {
namespace {
constexpr int kRemoteLearn = 4;
constexpr int kRemoteCapture = 2;
} // namespace

SimulatedUniversalRemote::SimulatedUniversalRemote(Json& state) : state_(state) {}

bool SimulatedUniversalRemote::apply(const Json& telegram) {
    answer_ = nullptr;
    if (integerIn(telegram, "com", -1) != kRemoteLearn) return false;
    const bool enable = telegram.value("enable", Json(false)) == Json(true);
    if (!enable) {
        answer_ = {{"id", state_.value("id", Json())}, {"com", kRemoteLearn}, {"enable", false}};
        return true;
    }
    answer_ = {
        {"id", state_.value("id", Json())},
        {"com", kRemoteCapture},
        {"done", 1},
        {"data",
         {{"capturedId", ++captures_},
          {"data", std::vector<std::int64_t>(std::begin(kPressedKey), std::end(kPressedKey))}}}};
    return true;
}

} // namespace halvoro::boardsim
