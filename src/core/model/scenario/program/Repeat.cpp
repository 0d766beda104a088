/*
 * Converts a repeat rule between JSON and typed fields and describes it in three languages. One
 * field table drives reading and writing, with two codecs for the values whose form in the file
 * differs from that in memory. The in-day mode and the day pattern are described separately, by
 * repeatInDayString and repeatCustomText. Dates are stored as days of the year, so showing them
 * needs a year, which the caller passes in through `today`.
 */
#include "core/model/scenario/program/Repeat.h"

#include "core/model/time/JalaliDate.h"
#include "core/model/time/Time.h"
#include "core/support/JsonDocumentWriter.h"
#include "core/support/JsonFields.h"

#include <array>
#include <limits>

namespace halvoro {
namespace {

// A day pattern kept as its number; any other number is of the wrong type.
struct RepeatTypeCodec {
    static constexpr std::string_view expected = "a day pattern from 0 to 3";
    static constexpr json::Fallback::Kind fallbackKind = json::Fallback::Kind::enumeration;
    static std::optional<ScenarioRepeatType> take(const Json& value) {
        // A number written with a fraction, such as 2.0, is no JSON integer and is refused.
        if (!value.is_number_integer()) return std::nullopt;
        const auto number = value.get<std::int64_t>();
        // The last enumerator is the upper bound, so 3 passes and 4 does not. A pattern added
        // after DateList would be refused until this bound and the text of `expected` move with
        // it.
        if (number < 0 || number > std::int64_t(ScenarioRepeatType::DateList)) return std::nullopt;
        return ScenarioRepeatType(number);
    }
    static void write(JsonWriter& out, ScenarioRepeatType type) {
        out.value(static_cast<std::int64_t>(type));
    }
    static ScenarioRepeatType fallback(const json::Fallback& fallback) {
        return ScenarioRepeatType(fallback.integer);
    }
};

// Milliseconds kept in the file as whole seconds, cut toward zero.
struct WholeSecondsCodec {
    static constexpr std::string_view expected = "an integer of seconds";
    static constexpr json::Fallback::Kind fallbackKind = json::Fallback::Kind::integer;
    static std::optional<std::int64_t> take(const Json& value) {
        if (!value.is_number_integer()) return std::nullopt;
        const auto seconds = value.get<std::int64_t>();
        // A count of seconds whose milliseconds no integer holds is no time.
        constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 1000;
        // Checked before multiplying, because overflow of a signed integer is undefined. The limit
        // is 9223372036854775 seconds on either side of zero.
        if (seconds > limit || seconds < -limit) return std::nullopt;
        return seconds * 1000;
    }
    static void write(JsonWriter& out, std::int64_t milliseconds) {
        // A fraction of a second is lost in a round trip: 1999 is written as 1, which reads back
        // as 1000.
        out.value(milliseconds / 1000);
    }
    static std::int64_t fallback(const json::Fallback& fallback) { return fallback.integer; }
};

// Reading and writing share this table, so a key added here joins both, and its place sets its
// place in the output. A required key makes older JSON without it fail to read.
constexpr json::Field<Repeat> repeatFields[] = {
    json::field<&Repeat::mode>("mode", json::required),
    json::fieldAs<&Repeat::repeatType, RepeatTypeCodec>("repeatType", json::required),
    json::field<&Repeat::everySomeDays>("everySomeDays", json::required),
    json::field<&Repeat::timeout>("timeout", json::required),
    json::field<&Repeat::days>("days", json::required),
    json::field<&Repeat::dateList>("dateList"),
    json::field<&Repeat::from>("from"),
    json::field<&Repeat::to>("to"),
    json::field<&Repeat::interval>("interval"),
    json::fieldAs<&Repeat::startTime, WholeSecondsCodec>("startTime", json::required),
};

// The Persian months, named so in every language.
constexpr std::array<std::string_view, 12> kPersianMonths = {
    "فروردین", "اردیبهشت", "خرداد", "تیر", "مرداد", "شهریور",
    "مهر",     "آبان",     "آذر",   "دی",  "بهمن",  "اسفند"};

// `timeout` and `interval` are held in seconds but Time takes milliseconds, so 90 is passed as
// 90000. `startTime` is already in milliseconds in memory and must not go through here.
std::string secondsSpelled(std::int64_t seconds, const AppLocalizations& texts) {
    return Time({.milliseconds = seconds * 1000}).getTimeString({}, texts);
}

} // namespace

std::string persianDayAndMonth(std::int64_t dayOfYear, QDate today) {
    // Day 1 adds nothing to 1 January and day 32 adds 31, giving 1 February. Day 60 is 29 February
    // in a leap year and 1 March in another, so the year of `today` can change the date shown.
    const QDate date = QDate(today.year(), 1, 1).addDays(dayOfYear - 1);
    const auto jalali = JalaliDate::fromDate(date);
    // A date without a Persian counterpart gives an empty text, which repeatCustomText still puts
    // on a line of its own.
    if (!jalali) return {};
    const std::string day = std::to_string(jalali->day);
    return (day.size() < 2 ? "0" + day : day) + " " + std::string(persianMonthName(jalali->month));
}

std::string_view persianMonthName(int month) {
    // Guards the array access below: month 7 reads index 6, while 0 or 13 gives an empty name.
    if (month < 1 || month > 12) return {};
    return kPersianMonths[std::size_t(month - 1)];
}

std::string_view text(ScenarioRepeatType type, Language language) {
    switch (type) {
    case ScenarioRepeatType::NoRepeat:
        return textIn(language, "بدون تکرار", "No repeat", "بدون تكرار");
    case ScenarioRepeatType::Daily:
        return textIn(language, "روزانه", "Daily", "يومي");
    case ScenarioRepeatType::WeekDays:
        return textIn(language, "روزهای هفته", "Week days", "أيام الأسبوع");
    case ScenarioRepeatType::DateList:
        break;
    }
    // DateList leaves the switch to end here, so the function returns a caption on every path.
    return textIn(language, "انتخاب تاریخ", "Select date", "اختر التاريخ");
}

Repeat Repeat::fromJson(const Json& json) {
    // Starts from the member defaults and is returned only when the whole read succeeds, so a
    // caller never sees a half-read rule.
    Repeat repeat;
    json::read(json, repeat, repeatFields);
    return repeat;
}

void Repeat::write(JsonWriter& out) const {
    json::write(out, *this, repeatFields);
}

Json Repeat::toJson() const {
    return json::toJson(*this, repeatFields);
}

std::string Repeat::repeatInDayString(const AppLocalizations& texts) const {
    const Language language = texts.language();
    // `mode` is a plain integer that reading does not limit to the known modes, unlike
    // `repeatType`, so the default case can be reached by a file's value.
    switch (mode) {
    case kOncePerDay:
        return std::string(textIn(language, "فقط 1 بار در روز اجرا شود", "Run only 1 time per day",
                                  "التشغيل مرة واحدة فقط في اليوم"));
    case kAfterTimeout: {
        // The spelled time ends with its own blank, which is why the Persian words after it start
        // without one.
        const std::string gap = secondsSpelled(timeout, texts);
        if (language == Language::Persian) return "از آخرین اجرا " + gap + "گذشته باشد";
        if (language == Language::Arabic) return "مرّ على آخر تنفيذ " + gap;
        return "It has been since the last execution " + gap;
    }
    case kEveryTime:
        return std::string(textIn(language, "هر بار که شرایط برقرار شد، در شب و روز اجرا شود",
                                  "to be executed every time the conditions are met, day and night",
                                  "التنفيذ في كل مرة تتحقق فيها الشروط، ليلاً ونهاراً"));
    case kPeriodic: {
        const std::string period = secondsSpelled(interval, texts);
        if (language == Language::Persian) return "در این بازه هر " + period + "اجرا شود";
        if (language == Language::Arabic) return "التشغيل كل " + period + " ضمن النطاق";
        return "Run as " + period + " in between";
    }
    default:
        return std::string(textIn(language, "نامشخص", "Unknown", "غير معروف"));
    }
}

std::optional<std::string> Repeat::repeatCustomText(const AppLocalizations& texts,
                                                    QDate today) const {
    const Language language = texts.language();
    switch (repeatType) {
    case ScenarioRepeatType::NoRepeat:
        return std::string(
            textIn(language, "بدون تکرار روزانه", "No daily repeat", "لا تكرار يومي"));
    case ScenarioRepeatType::Daily: {
        // Taken before the count below, which would be 0 for a daily run.
        if (everySomeDays == 1) return std::string(text(ScenarioRepeatType::Daily, language));
        // The days that lie between two runs.
        const std::string between = std::to_string(everySomeDays - 1);
        if (language == Language::Persian) return between + " روز در میان";
        if (language == Language::Arabic) return "كل " + between + " أيام";
        return "Every " + between + " days";
    }
    case ScenarioRepeatType::WeekDays:
        return std::nullopt;
    case ScenarioRepeatType::DateList:
        break;
    }
    // Dates keep the order of `dateList`, each on a new indented line. An empty list leaves just
    // the words around them.
    std::string dates;
    for (const std::int64_t day : dateList)
        dates += "\n \t\t  " + persianDayAndMonth(day, today);
    if (language == Language::Persian) return "در تاریخ های " + dates + "\nاجرا شود";
    if (language == Language::Arabic) return "التشغيل في " + dates;
    return "run on " + dates;
}

} // namespace halvoro
