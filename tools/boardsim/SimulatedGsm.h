#pragma once

#include "SimulatedKind.h"

namespace halvoro::boardsim {

// A GSM modem with a SIM card: it reports its operator and signal ("com" 4), takes the SIM's
// activation ("com" 1) and internet option ("com" 2, a boolean), and answers a USSD code ("com" 5)
// with the operator's balance message, as modems do, in UCS-2 hex ("hexResult"). The items file may
// set "signal", "operator", "active" and "enableInternet"; otherwise a registered, active SIM.
class SimulatedGsm final : public SimulatedKind {
public:
    static constexpr const char* kBalanceAnswer = "اعتبار شما 125000 ریال است";

    explicit SimulatedGsm(Json& state);

    bool apply(const Json& telegram) override;

    // `text` as big-endian UCS-2, two hex digits a byte.
    static std::string ucs2Hex(const std::string& text);

private:
    Json& state_;
};

} // namespace halvoro::boardsim
