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

std::string_view AppLocalizations::version() const {
    return pick({"نسخه", "Version", "الإصدار"});
}
std::string_view AppLocalizations::retry() const {
    return pick({"تلاش مجدد", "Retry", "إعادة المحاولة"});
}
std::string_view AppLocalizations::pleaseWait() const {
    return pick({"لطفا شکیبا باشید", "Please Wait", "يرجى الانتظار"});
}
std::string_view AppLocalizations::settings() const {
    return pick({"تنظیمات", "Settings", "الإعدادات"});
}
std::string AppLocalizations::verificationCodeAlsoSentTo(std::string_view email) const {
    const std::string address(email);
    switch (_language) {
    case Language::Persian:
        return "همچنین کد تایید به ایمیل " + address + " نیز ارسال شد";
    case Language::English:
        return "Also verification code sent to " + address;
    case Language::Arabic:
        break;
    }
    return "تم إرسال رمز التحقق أيضًا إلى " + address;
}

std::string_view AppLocalizations::cancel() const {
    return pick({"انصراف", "Cancel", "إلغاء"});
}
std::string_view AppLocalizations::ok() const {
    return pick({"تایید", "Ok", "موافق"});
}
std::string_view AppLocalizations::understand() const {
    return pick({"متوجه شدم", "Understand", "فهمت"});
}
std::string_view AppLocalizations::enterSentCode() const {
    return pick({"کد ارسال شده را وارد کنید", "Enter sent code", "أدخل الرمز المرسل"});
}
std::string_view AppLocalizations::enterTheMobileNumber() const {
    return pick({"شماره موبایل را وارد نمایید", "Enter the mobile number", "أدخل رقم الجوال"});
}
std::string_view AppLocalizations::changePassword() const {
    return pick({"تغییر رمز عبور", "Change Password", "تغيير كلمة المرور"});
}
std::string_view AppLocalizations::warning() const {
    return pick({"اخطار", "Warning", "تحذير"});
}
std::string_view AppLocalizations::passwordIsNotCorrect() const {
    return pick({"کلمه عبور صحیح نمی باشد", "Password is not correct", "كلمة المرور غير صحيحة"});
}
std::string_view AppLocalizations::continueText() const {
    return pick({"ادامه", "Continue", "متابعة"});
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

std::string_view AppLocalizations::pickerOk() const {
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

// The building page, its region tiles and the region dialog.
std::string_view AppLocalizations::back() const {
    return pick({"بازگشت", "Back", "رجوع"});
}
std::string_view AppLocalizations::selectFloor() const {
    return pick({"طبقه مورد نظر را انتخاب کنید", "Select Floor", "اختر الطابق"});
}
std::string_view AppLocalizations::allLightsOff() const {
    return pick({"خاموش کردن همه چراغ ها", "All lights off", "إطفاء جميع الأضواء"});
}
std::string_view AppLocalizations::allLightsOn() const {
    return pick({"روشن کردن همه چراغ ها", "All lights on", "تشغيل جميع الأضواء"});
}

// The support ticket page.
std::string_view AppLocalizations::ticketAttention() const {
    return pick({"توجه", "Attention", "انتباه"});
}
std::string_view AppLocalizations::ticketReplyTextRequired() const {
    return pick(
        {"متن پاسخ به تیکت الزامی است", "The reply text is required", "نص الرد على التذكرة مطلوب"});
}
std::string_view AppLocalizations::ticketMaxFileSize() const {
    return pick({"حداکثر حجم فایل قابل آپلود 8 مگابایت است",
                 "The largest file that can be uploaded is 8 MB",
                 "الحد الأقصى لحجم الملف القابل للرفع هو 8 ميغابايت"});
}
std::string_view AppLocalizations::ticketDownload() const {
    return pick({"دانلود", "Download", "تنزيل"});
}
std::string_view AppLocalizations::ticketDownloaded() const {
    return pick({"فایل با موفقیت دانلود شد", "The file was downloaded", "تم تنزيل الملف بنجاح"});
}
std::string_view AppLocalizations::ticketMessageHint() const {
    return pick({"پیام ...", "Message ...", "رسالة ..."});
}
std::string AppLocalizations::ticketConversationOf(std::string_view buildingName) const {
    return std::string(pick({"گفتگوی ", "Conversation of ", "محادثة "})) +
           std::string(buildingName);
}
std::string_view AppLocalizations::ticketToday() const {
    return pick({"امروز", "Today", "اليوم"});
}
std::string_view AppLocalizations::ticketYesterday() const {
    return pick({"دیروز", "Yesterday", "أمس"});
}
std::string_view AppLocalizations::ticketNew() const {
    return pick({"جدید", "New", "جديد"});
}

} // namespace halvoro
