// The alarm panel's log: the board writes numbers only (an event code, who caused it and the
// panel's status); the log list and charts need a flag per kind of event and a sentence.

#include "core/model/items/security/SecurityLog.h"

#include "core/model/items/common/LogTags.h"
#include "core/model/items/security/Security.h"
#include "core/support/JsonRead.h"

namespace halvoro {
namespace {

constexpr Color kCyan = Color::fromArgb(0xFF00BCD4);
constexpr Color kDeepPurple = Color::fromArgb(0xFF673AB7);
constexpr Color kPink = Color::fromArgb(0xFFE91E63);

const std::string kBy = "توسط ";
const std::string kArmed = " فعال شد";
const std::string kDisarmed = " غیر فعال شد";
const std::string kAlarmArmed = "  فعال شد";
const std::string kAlarmBy = "آلارم توسط ";
const std::string kRemote = "ریموت ";
const std::string kProgram = "برنامه ";

// How the board caused an event, which decides what its "id" names.
enum class Cause { None, User, Sms, Remote, Program, Sensor, Fire };

struct Event {
    const char* flag;
    int value;
    Cause cause;
    // Whether the sentence says armed (or raised) rather than disarmed; an event without a cause
    // of its own writes no sentence.
    bool armed;
};

// Indexed by the event code; code 0 and codes past the table add nothing.
const Event kEvents[] = {
    {nullptr, 0, Cause::None, false},
    {"enabledByUser", 1, Cause::User, true},
    {"enabledByUser", 0, Cause::User, false},
    {"enabledBySMS", 1, Cause::Sms, true},
    {"enabledBySMS", 0, Cause::Sms, false},
    {"enabledByRemote", 1, Cause::Remote, true},
    {"enabledByRemote", 0, Cause::Remote, false},
    {"enabledByPelmora", 1, Cause::Program, true},
    {"enabledByPelmora", 0, Cause::Program, false},
    {"alarmEnabledBySensor", 1, Cause::Sensor, true},
    {"alarmEnabledByPelmora", 1, Cause::Program, true},
    {"fireAlarm", 1, Cause::Fire, true},
    {"enableSms", 1, Cause::None, true},
    {"enableSms", 0, Cause::None, false},
    {"alarmSms", 1, Cause::None, true},
    {"call", 1, Cause::None, true},
};

// Flags an armed panel's entry alone may raise.
const char* const kAlarmFlags[] = {"alarmEnabledBySensor", "alarmEnabledByPelmora", "fireAlarm",
                                   "alarmSms", "call"};

// A program's id as the log writes it, as text whichever way it came.
std::string idText(const Json& entry) {
    const Json* id = json::find(entry, "id");
    if (!id) return {};
    if (id->is_string()) return id->get<std::string>();
    if (id->is_number_integer()) return std::to_string(id->get<std::int64_t>());
    return {};
}

} // namespace

std::vector<LogTag> Security::logTags() const {
    const auto tag = [](std::string title, std::string key, Color color, Color onColor) {
        return stepLogTag(std::move(title), std::move(key), color, 2, true,
                          binaryLabels({"غیر فعال", colors::amber}, {"فعال", onColor}));
    };
    return {tag("تغییر وضعیت", "status", colors::green, colors::green),
            tag("تغییر وضعیت توسط کاربر", "enabledByUser", colors::orange, colors::green),
            tag("تغییر وضعیت توسط پیامک", "enabledBySMS", kCyan, colors::green),
            tag("تغییر وضعیت توسط ریموت", "enabledByRemote", kDeepPurple, colors::green),
            tag("تغییر وضعیت توسط Pelmora", "enabledByPelmora", kPink, colors::green),
            tag("فعال شدن آلارم توسط سنسور", "alarmEnabledBySensor", colors::red, colors::red),
            tag("فعال شدن آلارم توسط Pelmora", "alarmEnabledByPelmora", colors::red, colors::red),
            tag("آلارم اعلان حریق", "fireAlarm", colors::red, colors::red)};
}

void convertSecurityLog(Json& entry, const SecurityLogNames& names) {
    const std::int64_t code = json::integer(entry, "log");
    if (code > 0 && code < static_cast<std::int64_t>(std::size(kEvents))) {
        const Event& event = kEvents[code];
        entry[event.flag] = event.value;
        const std::string& verb = event.armed ? kArmed : kDisarmed;
        switch (event.cause) {
        case Cause::User:
            entry["value"] = kBy + names.user(json::integer(entry, "id")) + verb;
            break;
        case Cause::Sms:
            entry["value"] = "توسط پیامک" + verb;
            break;
        case Cause::Remote:
            entry["value"] = kBy + kRemote + names.remote(json::integer(entry, "id")) + verb;
            break;
        case Cause::Program:
            entry["value"] = code == 10
                                 ? kAlarmBy + kProgram + names.program(idText(entry)) + kAlarmArmed
                                 : kBy + kProgram + names.program(idText(entry)) + verb;
            break;
        case Cause::Sensor:
            entry["value"] = kAlarmBy + names.sensor(json::integer(entry, "id")) + kAlarmArmed;
            break;
        case Cause::Fire:
            entry["value"] = "آلارم اطفاء حریق فعال شد";
            break;
        case Cause::None:
            break;
        }
    }
    // A disarmed panel raises no alarm, text or call, whatever the entry says.
    if (const Json* logged = json::find(entry, "status");
        logged && logged->is_number_integer() && logged->get<std::int64_t>() == 0)
        for (const char* flag : kAlarmFlags)
            entry[flag] = 0;
}

} // namespace halvoro
