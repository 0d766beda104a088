#include "core/support/l10n/AppLocalizations.h"

namespace halvoro {

std::string_view AppLocalizations::pick(const Forms& forms) const {
    switch (_language) {
    case Language::Persian:
        return forms.persian;
    case Language::English:
        return forms.english;
    case Language::Arabic:
        break;
    }
    return forms.arabic;
}

std::string_view AppLocalizations::day() const {
    return pick({"روز", "Day", "یوم"});
}
std::string_view AppLocalizations::hour() const {
    return pick({"ساعت", "Hour", "ساعة"});
}
std::string_view AppLocalizations::minute() const {
    return pick({"دقیقه", "Minute", "دقيقة"});
}
std::string_view AppLocalizations::second() const {
    return pick({"ثانیه", "Second", "ثانية"});
}
std::string_view AppLocalizations::millisecond() const {
    return pick({"میلی ثانیه", "Millisecond", "ميلي ثانية"});
}
std::string_view AppLocalizations::conjunction() const {
    return pick({"و", "and", "و"});
}

std::string_view AppLocalizations::ok() const {
    return pick({"تایید", "Ok", "نعم"});
}
std::string_view AppLocalizations::selectTime() const {
    return pick({"انتخاب زمان", "Select Time", "حدد الوقت"});
}
std::string_view AppLocalizations::selectRegionColor() const {
    return pick({"انتخاب رنگ ناحیه", "Select region color", "Select region color"});
}
std::string_view AppLocalizations::reset() const {
    return pick({"بازنشانی", "reset", "reset"});
}

} // namespace halvoro
