/*
 * Spells the condition that a watched state stays unchanged for `ksTime` as the tail of a sentence
 * in the chosen language.
 */
#include "core/model/scenario/program/KSTimeCondition.h"

#include "core/model/time/Time.h"

namespace halvoro {

std::string KSTimeCondition::generateKSTimeString(const AppLocalizations& texts) const {
    if (ksTime == 0) return {};
    // Ends with a blank, as every spelled duration does.
    const std::string duration = Time({.milliseconds = ksTime}).getTimeString({}, texts);
    // Persian puts its verb after the duration; the other two end with it, blank included.
    switch (texts.language()) {
    case Language::Persian:
        return "و به مدت " + duration + "تغییر وضعیت ندهد";
    case Language::English:
        break;
    case Language::Arabic:
        return "ولا تتغير حالته خلال " + duration;
    }
    return "and will not change status within " + duration;
}

} // namespace halvoro
