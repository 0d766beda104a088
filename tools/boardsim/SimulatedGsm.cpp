/*
 * Simulates the board's GSM module on top of a JSON state. The constructor fills in missing
 * values, and apply() changes the state according to a telegram's "com" and tells whether it knew
 * that command.
 */
#include "SimulatedGsm.h"

#include <QString>

namespace halvoro::boardsim {
namespace {
constexpr std::int64_t kActivate = 1;
constexpr std::int64_t kInternet = 2;
constexpr std::int64_t kInfo = 4;
constexpr std::int64_t kUssd = 5;
} // namespace

SimulatedGsm::SimulatedGsm(Json& state) : state_(state) {
    const Json defaults{
        {"signal", 22}, {"operator", "MCI"}, {"active", true}, {"enableInternet", 1}};
    // Only absent keys are set, so values already in the state survive.
    for (const auto& [key, value] : defaults.items())
        if (!state_.contains(key)) state_[key] = value;
}

bool SimulatedGsm::apply(const Json& telegram) {
    switch (integerIn(telegram, "com", -1)) {
    case kActivate:
        if (telegram.value("active", Json()).is_boolean()) state_["active"] = telegram["active"];
        return true;
    case kInternet:
        // The switch comes as a boolean and is reported as 1 or 0; anything else changes nothing.
        if (const Json on = telegram.value("enableInternet", Json()); on.is_boolean())
            state_["enableInternet"] = on.get<bool>() ? 1 : 0;
        return true;
    case kInfo:
        return true;
    case kUssd:
        // "result" is removed so that the new answer stands in "hexResult" alone.
        state_.erase("result");
        state_["hexResult"] = ucs2Hex(kBalanceAnswer);
        return true;
    default:
        return false;
    }
}

// Each UTF-16 unit becomes four digits, highest first: "A" gives "0041". A character outside the
// basic plane takes two units, hence eight digits.
std::string SimulatedGsm::ucs2Hex(const std::string& text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const QChar unit : QString::fromStdString(text)) {
        const char16_t code = unit.unicode();
        for (const int shift : {12, 8, 4, 0})
            hex += kDigits[(code >> shift) & 0xF];
    }
    return hex;
}

} // namespace halvoro::boardsim
