#include "SimulatedOutlet.h"

#include "core/support/JsonCodec.h"

namespace halvoro::boardsim {
namespace {
constexpr int kSwitch = 2;
constexpr int kProtection = 3;
constexpr int kDelay = 10;
constexpr std::int64_t kMainsVolt = 220;

std::int64_t integerOf(const Json& object, const char* key, std::int64_t fallback) {
    const auto found = object.find(key);
    return found != object.end() && found->is_number_integer() ? found->get<std::int64_t>()
                                                               : fallback;
}
} // namespace

SimulatedOutlet::SimulatedOutlet(Json& state, Report report)
    : state_(state), report_(std::move(report)) {
    const std::pair<const char*, std::int64_t> defaults[] = {
        {"st", 0}, {"delay", 0}, {"protected", 0}, {"volt", kMainsVolt}};
    for (const auto& [key, value] : defaults)
        if (!state_.contains(key)) state_[key] = value;
    delayed_.setSingleShot(true);
    QObject::connect(&delayed_, &QTimer::timeout, [this] {
        switchTo(pending_);
        report_();
    });
}

bool SimulatedOutlet::voltageSafe() const {
    const std::int64_t volt = integerOf(state_, "volt", kMainsVolt);
    return volt >= kLowestVolt && volt <= kHighestVolt;
}

bool SimulatedOutlet::guarded() const {
    return integerOf(state_, "protected", 0) == 1;
}

void SimulatedOutlet::switchTo(std::int64_t st) {
    state_["st"] = st != 0 && guarded() && !voltageSafe() ? 0 : st;
}

void SimulatedOutlet::apply(const Json& telegram) {
    switch (integerOf(telegram, "com", -1)) {
    case kSwitch: {
        const std::int64_t wanted = integerOf(telegram, "st", 0);
        const std::int64_t delay = integerOf(state_, "delay", 0);
        if (delay <= 0) return switchTo(wanted);
        // The last switch given wins; the state reported now is the one before it.
        pending_ = wanted;
        delayed_.start(int(delay));
        return;
    }
    case kProtection:
        state_["protected"] = integerOf(telegram, "protected", 0);
        cutOutWhenUnsafe();
        return;
    case kDelay:
        state_["delay"] = integerOf(telegram, "delay", 0);
        return;
    default:
        for (const auto& [key, value] : telegram.items())
            if (key != "com") state_[key] = value;
    }
}

bool SimulatedOutlet::cutOutWhenUnsafe() {
    if (integerOf(state_, "st", 0) == 0 || !guarded() || voltageSafe()) return false;
    state_["st"] = 0;
    return true;
}

void SimulatedOutlet::changedAtBoard() {
    cutOutWhenUnsafe();
}

} // namespace halvoro::boardsim
