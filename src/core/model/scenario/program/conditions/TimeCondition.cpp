/*
 * Reads, writes and words a time condition made of one end or a range of two. Each end is held as
 * a kind, minutes and a special-time number, and the kind decides what the minutes mean. The full
 * text asks sectionString for the first end and, for a range, for the second. That method in turn
 * takes its words by index from the offset and special-time lists, so the order of both lists is
 * part of the logic.
 */
#include "core/model/scenario/program/conditions/TimeCondition.h"

#include "core/model/scenario/program/ProgramKinds.h"
#include "core/model/scenario/program/ProgramWords.h"
#include "core/support/JsonFields.h"
#include "core/support/l10n/AppLocalizations.h"

#include <cstdlib>

namespace halvoro {

HALVORO_CONDITION_KIND(TimeCondition);

namespace {

// Six integers are required even when the condition is a single time, so the second end must be
// present in the JSON too. The range flag is written under two keys with the same value, whichever
// key it was read from.
constexpr json::Field<TimeCondition> timeConditionFields[] = {
    json::field<&TimeCondition::min1>("min1", json::required),
    json::field<&TimeCondition::min2>("min2", json::required),
    json::field<&TimeCondition::sp1>("sp1", json::required),
    json::field<&TimeCondition::sp2>("sp2", json::required),
    json::field<&TimeCondition::type1>("type1", json::required),
    json::field<&TimeCondition::type2>("type2", json::required),
    // The factory reads the code.
    json::field<&SmartScenarioCondition::type, TimeCondition>("type", json::writeOnly),
    // Both carry the range flag; the reader below takes the first present.
    json::field<&TimeCondition::between>("ut", json::writeOnly),
    json::field<&TimeCondition::between>("between", json::writeOnly),
};

} // namespace

std::unique_ptr<TimeCondition> TimeCondition::fromJson(const Json& json) {
    auto record = std::make_unique<TimeCondition>();
    json::read(json, *record, timeConditionFields);
    const Json* ut = json::find(json, "ut");
    // A null "ut" counts as absent: {"ut": null, "between": true} reads as a range, while {"ut":
    // false, "between": true} does not.
    const bool fromUt = ut && !ut->is_null();
    const std::string_view key = fromUt ? "ut" : "between";
    record->between = json::boolean(json, key);
    return record;
}

void TimeCondition::writeMembers(JsonWriter& out) const {
    json::writeMembers(out, *this, timeConditionFields);
}

std::array<std::string_view, 3> TimeCondition::offsetWords(Language language) {
    // Reordering these breaks sectionString, which takes index 0 for no offset, 1 for a positive
    // one and 2 for a negative one.
    return {textIn(language, "هنگام", "during", "عند"), afterWord(language),
            textIn(language, "قبل از", "before", "قبل")};
}

std::array<std::string_view, 5> TimeCondition::specialTimeNames(Language language) {
    // The position here is the number stored in `sp1` and `sp2`, so a reordering would rename the
    // times in saved conditions.
    return {textIn(language, "اذان صبح", "Fajr Azan", "أذان الفجر"),
            textIn(language, "طلوع آفتاب", "Sunrise", "شروق الشمس"),
            textIn(language, "اذان ظهر", "Zhuhr Azan", "أذان الظهر"),
            textIn(language, "غروب آفتاب", "Sunset", "غروب الشمس"),
            textIn(language, "اذان مغرب", "Maghrib Azan", "أذان المغرب")};
}

std::string TimeCondition::sectionString(int end, const AppLocalizations& texts) const {
    // The three fields of one end are picked together, so the rest of the method need not know
    // which end it words.
    const bool first = end == 1;
    const std::int64_t kind = first ? type1 : type2;
    const std::int64_t minutes = first ? min1 : min2;
    const std::int64_t special = first ? sp1 : sp2;
    const Language language = texts.language();
    if (kind == kClockTime) {
        const std::int64_t m = std::llabs(minutes);
        // 450 minutes is 450 / 60 = 7 hours and 450 % 60 = 30 minutes: "7 : 30" in English, "30 :
        // 7" in the other languages.
        const std::string hour = std::to_string(m / 60);
        const std::string minute = std::to_string(m % 60);
        // Minutes first in the text of a right-to-left language, where it reads hours first;
        // hours first where the line runs left to right.
        return language == Language::English ? hour + " : " + minute : minute + " : " + hour;
    }
    const auto offsets = offsetWords(language);
    std::string text;
    if (minutes == 0) {
        text = " " + std::string(offsets[0]) + " ";
    } else {
        // The sign chooses the word and the number is shown without it: -15 with special time 3
        // reads in English as 15, the minute word, "before Sunset".
        const std::string_view offset = minutes > 0 ? offsets[1] : offsets[2];
        text = std::to_string(std::llabs(minutes)) + " " + std::string(texts.minute()) + " " +
               std::string(offset) + " ";
    }
    const auto names = specialTimeNames(language);
    // No editor stores another number; it is shown as it stands rather than named wrongly.
    if (special >= 0 && special < std::int64_t(names.size()))
        text += names[std::size_t(special)];
    else
        text += std::to_string(special);
    return text;
}

std::string TimeCondition::generateString(bool, const Building&,
                                          const AppLocalizations& texts) const {
    const Language language = texts.language();
    std::string text = " ";
    // The second end's fields may hold values without a range, but they are worded only when
    // `between` is set.
    if (between) text += std::string(textIn(language, "از", "from", "من")) + " ";
    text += sectionString(1, texts);
    if (between)
        text +=
            " " + std::string(textIn(language, "تا", "to", "إلى")) + " " + sectionString(2, texts);
    return text;
}

} // namespace halvoro
