#pragma once

#include <cstdint>
#include <string>

namespace halvoro {

class AppLocalizations;

// The mix-in of the state kinds of ConditionKindList.h: how long the watched state must stay
// unchanged. The program file carries it on triggers only.
class KSTimeCondition {
public:
    // Milliseconds; 0 asks nothing.
    std::int64_t ksTime = 0;

    // "" for 0; otherwise "and will not change status within " and the time spelled out.
    std::string generateKSTimeString(const AppLocalizations& texts) const;

protected:
    KSTimeCondition() = default;
    KSTimeCondition(const KSTimeCondition&) = default;
    KSTimeCondition& operator=(const KSTimeCondition&) = default;
    ~KSTimeCondition() = default;
};

} // namespace halvoro
