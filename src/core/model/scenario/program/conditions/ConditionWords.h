#pragma once

#include "core/support/l10n/Language.h"

#include <string>
#include <string_view>

namespace halvoro {

// Words the sentences of several condition kinds share.

// A watched item's state: as a trigger it has just become on or off, as a condition it is. In
// Arabic only the condition's "off" has a form of its own.
constexpr std::string_view stateWord(bool on, bool trigger, Language language) {
    if (trigger)
        return on ? textIn(language, "روشن شد", "be On", "be On")
                  : textIn(language, "خاموش شد", "be Off", "be Off");
    return on ? textIn(language, "روشن باشد", "be On", "be On")
              : textIn(language, "خاموش باشد", "be Off", "يكون مطفأ");
}

// What a description says of an item it cannot find; shown in English in Arabic.
constexpr std::string_view unknownItemWord(Language language) {
    return textIn(language, "آیتم ناشناخته", "Unknown item", "Unknown item");
}

// The last word of a measured quantity's sentence, Persian in every language: the value has just
// reached the comparison (a trigger), or holds it (a condition).
constexpr std::string_view becameOrIs(bool trigger) {
    return trigger ? "شد" : "باشد";
}

// The comparisons of the measuring kinds, each kind numbering them its own way.
constexpr std::string_view equalToWord(Language language) {
    return textIn(language, "برابر با", "equal to", "يساوي");
}
constexpr std::string_view lessThanWord(Language language) {
    return textIn(language, "کمتر از", "less than", "أقل من");
}
constexpr std::string_view moreThanWord(Language language) {
    return textIn(language, "بیشتر از", "more than", "أكثر من");
}
constexpr std::string_view betweenWord(Language language) {
    return textIn(language, "بین", "between", "بين");
}

// `value` in fixed-point form with `decimals` digits after the point (0: rounded to a whole number,
// no point), whatever the locale: 25 with one decimal is "25.0".
std::string fixedPoint(double value, int decimals);

} // namespace halvoro
