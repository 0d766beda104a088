#pragma once

#include "core/services/backups/BackupFiles.h"
#include "core/support/l10n/Language.h"

class QPushButton;
class QWidget;

namespace halvoro {

class Auth;
class Clock;
class ServerGateway;
class Snackbar;
struct ThemeColors;

// What the backup dialogs take from the window.
struct BackupScreens {
    const ThemeColors& theme;
    // The user's language, read whenever a text shows.
    const Language& language;
    Clock& clock;
    const Snackbar& snackbar;
    ServerGateway& server;
    const Auth& auth;
};

// The persian texts the backup dialogs share.
namespace backup_texts {
inline constexpr char kCreate[] = "ایجاد نسخه پشتیبان جدید";
inline constexpr char kAvailable[] = "نسخه های پشتیبان موجود:";
inline constexpr char kNoneFound[] = "هیچ نسخه پشتیبانی پیدا نشد.";
inline constexpr char kLimitTitle[] = "خطا";
inline constexpr char kLimit[] = "شما فقط مجاز به ایجاد ۵ نسخه پشتیبان هستید. برای ادامه یکی از "
                                 "نسخه های پشتیبان را حذف نمایید";
inline constexpr char kAskDelete[] = "آیا از حذف این نسخه پشتیبان اطمینان دارید؟";
inline constexpr char kDeleted[] = "نسخه پشتیبان با موفقیت حذف شد";
inline constexpr char kNotDeleted[] = "خطا در حذف نسخه پشتیبان";
inline constexpr char kSaved[] = "نسخه پشتیبان با موفقیت ذخیره شد";
inline constexpr char kNotSaved[] = "خطا در ذخیره نسخه پشتیبان";
inline constexpr char kMakeTitle[] = "تهیه نسخه پشتیبان";
inline constexpr char kSave[] = "ذخیره";
inline constexpr char kSelectAll[] = "انتخاب همه";
inline constexpr char kClearAll[] = "حذف همه";
inline constexpr char kConfirmRestore[] = "تایید و بازنشانی";
inline constexpr char kNoName[] = "بدون نام";
} // namespace backup_texts

// The action bar's button of a make or review dialog, showing `text`.
QPushButton* backupActionButton(const char* text, const ThemeColors& theme);

} // namespace halvoro
