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

// The dashboard and its side menu.
std::string_view AppLocalizations::dashboard() const {
    return pick({"داشبورد", "Dashboard", "لوحة القيادة"});
}
std::string_view AppLocalizations::touchPanel() const {
    return pick({"تاچ پنل", "Touch Panel", "لوحة اللمس"});
}
std::string_view AppLocalizations::registerEmail() const {
    return pick({"ثبت ایمیل", "Register Email", "تسجيل البريد الإلكتروني"});
}
std::string_view AppLocalizations::confirmEmail() const {
    return pick({"تایید ایمیل", "Confirm Email", "تأكيد البريد الإلكتروني"});
}
std::string_view AppLocalizations::synchronize() const {
    return pick({"همگام سازی", "Synchronize", "مزامنة"});
}
std::string_view AppLocalizations::addDevice() const {
    return pick({"افزودن دستگاه", "Add Device", "إضافة جهاز"});
}
std::string_view AppLocalizations::packageManager() const {
    return pick({"مدیریت پکیج", "Package manager", "Package manager"});
}
std::string_view AppLocalizations::downloadVersion() const {
    return pick({"دانلود نسخه", "Download Version", "تنزيل الإصدار"});
}
std::string_view AppLocalizations::inbox() const {
    return pick({"صندوق پیام", "Inbox", "صندوق الوارد"});
}
std::string_view AppLocalizations::logout() const {
    return pick({"خروج از حساب کاربری", "Logout", "تسجيل الخروج"});
}
std::string_view AppLocalizations::changeUserName() const {
    return pick({"تغییر نام کاربری", "change user name", "تغيير اسم المستخدم"});
}
std::string_view AppLocalizations::enterYourEmail() const {
    return pick({"ایمیل خود را وارد کنید", "Enter Your Email", "أدخل بريدك الإلكتروني"});
}
std::string_view AppLocalizations::deviceIsDownloadingFromServer() const {
    return pick({"اطلاعات از سرور در حال دریافت است", "Device is downloading from server",
                 "جارٍ تنزيل البيانات من الخادم"});
}

} // namespace halvoro
