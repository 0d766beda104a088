/*
 * Supplies the user texts in Persian, English or Arabic, according to the language the object was
 * built with. Most getters hand their three literals to pick(), which returns the one for that
 * language. These getters return views of string literals, which last as long as the program, so a
 * text may be kept after the object is gone. The two methods that work a caller's value into the
 * sentence return a std::string of their own instead. The object holds nothing but the language,
 * so another language means another object.
 */
#include "core/support/l10n/AppLocalizations.h"

namespace halvoro {

// Forms is filled by position, Persian, English, Arabic, and the three members have the same type,
// so swapped texts compile without complaint. The braces at a call make a temporary that ends with
// the statement; the returned view is a copy of one member and still points at the literal.
std::string_view AppLocalizations::pick(const Forms& forms) const {
    // The switch has no default label, so a compiler can warn when a language is added to the
    // enumeration and not handled here.
    switch (_language) {
    case Language::Persian:
        return forms.persian;
    case Language::English:
        return forms.english;
    case Language::Arabic:
        break;
    }
    // Arabic arrives here through its break, and a value outside the enumerators would too, so
    // every path returns a form.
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
// The building menu labels its Settings entry with this text too, so a new wording shows in both
// places.
std::string_view AppLocalizations::settings() const {
    return pick({"تنظیمات", "Settings", "الإعدادات"});
}
// Persian sets the address inside the sentence, English and Arabic at its end, so one picked
// prefix would not do for all three. With "m***" the English result is "Also verification code
// sent to m***". The result owns its characters and no longer depends on `email`.
std::string AppLocalizations::verificationCodeAlsoSentTo(std::string_view email) const {
    // A literal and a string_view cannot be joined with +, so the address becomes a std::string
    // first.
    const std::string address(email);
    switch (_language) {
    case Language::Persian:
        return "همچنین کد تایید به ایمیل " + address + " نیز ارسال شد";
    case Language::English:
        return "Also verification code sent to " + address;
    case Language::Arabic:
        break;
    }
    // The blank at the end of the literal keeps the address apart from the sentence. The address
    // is appended as given, and an empty one leaves the sentence open.
    return "تم إرسال رمز التحقق أيضًا إلى " + address;
}
std::string_view AppLocalizations::alreadyOpenTitle() const {
    return pick({"اپلیکیشن در پنجره دیگری باز است",
                 "The application is already open in another window",
                 "التطبيق مفتوح في نافذة أخرى"});
}
// "That window" refers back to the window named by alreadyOpenTitle(), so this line needs the
// title beside it to make sense.
std::string_view AppLocalizations::alreadyOpenUseThatWindow() const {
    return pick({"لطفاً از همان پنجره برای ادامه استفاده کنید", "Please use that window to continue",
                 "يرجى استخدام تلك النافذة للمتابعة"});
}
std::string_view AppLocalizations::close() const {
    return pick({"بستن", "Close", "إغلاق"});
}
std::string_view AppLocalizations::noScenesYet() const {
    return pick({"هنوز سناریویی ثبت نشده است", "No scenarios yet", "لا توجد سيناريوهات بعد"});
}
// The text sends the user to a field "below", so it fits only where the input stands under the
// empty conversation.
std::string_view AppLocalizations::noTicketMessagesYet() const {
    return pick({"هنوز پیامی نیست. پیام خود را در پایین بنویسید.",
                 "No messages yet. Write your message below.",
                 "لا توجد رسائل بعد. اكتب رسالتك في الأسفل."});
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
// The suffix is needed because `continue` is a C++ keyword; deleteText() has its suffix for the
// same reason.
std::string_view AppLocalizations::continueText() const {
    return pick({"ادامه", "Continue", "متابعة"});
}

// Each unit has a single form per language. No count is passed in, so no plural is formed here or
// in the four units that follow.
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
// The forms carry no blanks around the word, so the code that joins the parts has to add the
// spacing it wants.
std::string_view AppLocalizations::conjunction() const {
    return pick({"و", "and", "و"});
}

// Persian and English match ok(); only the Arabic differs, نعم here and موافق there. Replacing one
// method by the other would change what Arabic users read.
std::string_view AppLocalizations::pickerOk() const {
    return pick({"تایید", "Ok", "نعم"});
}
std::string_view AppLocalizations::selectTime() const {
    return pick({"انتخاب زمان", "Select Time", "حدد الوقت"});
}
// The third form is the English text, so Arabic shows English here. The slot must still be filled:
// left out, it would be an empty view and the label would be blank.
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
// Neighbouring literals are joined by the compiler without a separator, so the blank at the end of
// a piece is part of the sentence. Without it two words would run together, as in "Switch
// totouch-panel".
std::string_view AppLocalizations::becomePanelQuestion() const {
    return pick({"یکی از بردهای ساختمان این رایانه را تاچ پنل معرفی کرده است. به حالت تاچ پنل "
                 "برود؟",
                 "A board of the building names this computer a touch panel. Switch to "
                 "touch-panel mode?",
                 "عرّفت إحدى لوحات المبنى هذا الحاسوب كلوحة لمس. هل ينتقل إلى وضع لوحة "
                 "اللمس؟"});
}
// The words after the colon state the cause, so the text holds only for a board that has not yet
// answered from its own address, not for other reasons to withhold a password.
std::string_view AppLocalizations::wifiPassPhraseWithheld() const {
    return pick({"رمز وای فای فرستاده نشد: برد هنوز از نشانی خودش پاسخ نداده است.",
                 "The Wi-Fi password was not sent: the board has not answered from an address "
                 "of its own yet.",
                 "لم تُرسل كلمة مرور الواي فاي: لم تُجب اللوحة بعد من عنوان خاص بها."});
}
// This says the outcome is unknown, while changeNotSent() says that nothing went out. They must
// not be exchanged: after this one the board may have made the change.
std::string_view AppLocalizations::boardNotAnswering() const {
    return pick({"برد پاسخ نداد: تغییر انجام شده تأیید نشد.",
                 "The board did not answer: the change is not confirmed.",
                 "لم تُجب اللوحة: التغيير غير مؤكد."});
}
std::string_view AppLocalizations::changeNotSent() const {
    return pick({"برد پاسخ نمی دهد: تغییر فرستاده نشد.",
                 "The board is not answering: the change was not sent.",
                 "اللوحة لا تُجيب: لم يُرسل التغيير."});
}
// Like changeNotSent() this says that nothing went out, but for another cause: the panel's state
// is still unknown, not its board silent.
std::string_view AppLocalizations::alarmPanelNotReported() const {
    return pick({"دزدگیر هنوز وضعیت خود را گزارش نکرده است: تغییر فرستاده نشد.",
                 "The alarm panel has not reported its state yet: the change was not sent.",
                 "لم يُبلغ المنبه عن حالته بعد: لم يُرسل التغيير."});
}
std::string_view AppLocalizations::error() const {
    return pick({"خطا", "Error", "خطأ"});
}
std::string_view AppLocalizations::selectFloor() const {
    return pick({"طبقه مورد نظر را انتخاب کنید", "Select Floor", "اختر الطابق"});
}
// The whole sentence is kept as one text because it cannot be put together from off(): Arabic says
// إطفاء for lights and إيقاف in off().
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
// The limit is written into the words of all three forms and is not taken from a constant, so a
// changed limit means editing each of them.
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
// The prefix ends in a blank and the name follows unchanged in all three languages: "Villa" gives
// "Conversation of Villa" in English. An empty name leaves the prefix alone, with its blank.
std::string AppLocalizations::ticketConversationOf(std::string_view buildingName) const {
    // The picked view is turned into a std::string first, since two views cannot be joined with +.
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

// --- The item dialog frame, its history list and the generic item dialog.
std::string_view AppLocalizations::enterItemName() const {
    return pick({"نام آیتم را وارد کنید", "Enter item name", "أدخل اسم العنصر"});
}
std::string_view AppLocalizations::enterGroupName() const {
    return pick({"نام گروه را وارد کنید", "Enter group name", "أدخل اسم المجموعة"});
}
std::string_view AppLocalizations::deviceIsDownloadingFromServer() const {
    return pick({"دستگاه در حال دریافت اطلاعات شما از سرور می باشد",
                 "Device is downloading from server", "الجهاز يقوم بالتنزيل من الخادم"});
}
std::string_view AppLocalizations::doneSuccessfully() const {
    return pick({"با موفقیت انجام شد", "done successfully", "تم بنجاح"});
}
std::string_view AppLocalizations::nothingChanged() const {
    return pick({"تغییری ایجاد نشد", "Nothing changed", "لم يتغير شيء"});
}
std::string_view AppLocalizations::history() const {
    return pick({"تاریخچه", "History", "السجل"});
}
std::string_view AppLocalizations::noLogs() const {
    return pick({"گزارشی ثبت نشده است", "No logs yet", "لا توجد سجلات بعد"});
}
std::string_view AppLocalizations::on() const {
    return pick({"روشن", "On", "تشغيل"});
}
std::string_view AppLocalizations::off() const {
    return pick({"خاموش", "Off", "إيقاف"});
}

// --- The scene list and its edit dialog.
std::string_view AppLocalizations::scenarios() const {
    // Also the label of the building menu's Scenarios entry, which labelOf() takes from here.
    return pick({"سناریوها", "Scenarios", "سيناريوهات"});
}
std::string_view AppLocalizations::edit() const {
    return pick({"ویرایش", "Edit", "يحرر"});
}
std::string_view AppLocalizations::deleteText() const {
    return pick({"حذف", "Delete", "يمسح"});
}
std::string_view AppLocalizations::areYouSureToDelete() const {
    return pick({"آیا از حذف اطمینان دارید؟", "Are you sure to delete?", "هل انت متأكد من الحذف؟"});
}

// --- The building's feature menu.
std::string_view AppLocalizations::devices() const {
    return pick({"دستگاه ها", "Devices", "الأجهزة"});
}
std::string_view AppLocalizations::programs() const {
    return pick({"برنامه ها", "Programs", "البرامج"});
}
std::string_view AppLocalizations::security() const {
    return pick({"امنیت", "Security", "الأمان"});
}
std::string_view AppLocalizations::music() const {
    return pick({"موزیک", "Music", "الموسيقى"});
}
std::string_view AppLocalizations::powerManager() const {
    return pick({"مدیریت برق", "Power Manager", "إدارة الطاقة"});
}
// The label shares a menu cell with its picture. A cell shrunk to the menu's smallest height is 88
// pixels wide, and its margins of 10 leave 68 for the words, so a longer wording has little room.
std::string_view AppLocalizations::tempAndHum() const {
    return pick({"دما و رطوبت", "Temp and Hum", "الحرارة والرطوبة"});
}
std::string_view AppLocalizations::guest() const {
    return pick({"مهمان", "Guest", "ضيف"});
}
std::string_view AppLocalizations::logs() const {
    return pick({"لاگ ها", "Logs", "السجلات"});
}
std::string_view AppLocalizations::remotes() const {
    return pick({"ریموت ها", "Remotes", "أجهزة التحكم"});
}
std::string_view AppLocalizations::sharedItems() const {
    return pick({"آیتم های مشترک", "Shared Items", "Shared Items"});
}
std::string_view AppLocalizations::linkShare() const {
    return pick({"اشتراک لینک", "link share", "مشاركة الرابط"});
}
std::string_view AppLocalizations::copiedInMemory() const {
    return pick({"در حافظه کپی شد", "copied in memory", "تم النسخ في الذاكرة"});
}
// openBuildingFeature() shows this under the entry's own label when no screen took the feature. It
// therefore speaks of "this part" and has to fit whichever entry was pressed.
std::string_view AppLocalizations::notAvailableYet() const {
    return pick({"این بخش هنوز در دسترس نیست.", "This part is not available yet.",
                 "هذا القسم غير متوفر بعد."});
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
// Arabic gets the English words here, as in selectRegionColor().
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
// The English form begins with a small letter, as in linkShare() and copiedInMemory(). pick()
// returns a literal as it stands, so a place that wants a capital has to make it.
std::string_view AppLocalizations::changeUserName() const {
    return pick({"تغییر نام کاربری", "change user name", "تغيير اسم المستخدم"});
}
std::string_view AppLocalizations::enterYourEmail() const {
    return pick({"ایمیل خود را وارد کنید", "Enter Your Email", "أدخل بريدك الإلكتروني"});
}

// The item selector and the icon-style selector.
std::string_view AppLocalizations::selectItemIcon() const {
    return pick({"انتخاب تصویر آیتم", "Select item icon", "Select item icon"});
}
std::string_view AppLocalizations::noItemToSelect() const {
    return pick({"آیتمی برای انتخاب وجود ندارد", "No item to select", "لا يوجد عنصر للاختيار"});
}

} // namespace halvoro
