#include "core/support/l10n/AppLocalizations.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

TEST(AppLocalizations, EachLanguageHasItsOwnForm) {
    const struct {
        Language language;
        const char* cancel;
        const char* enterSentCode;
        std::string alsoSent;
    } cases[] = {
        {Language::Persian, "انصراف", "کد ارسال شده را وارد کنید",
         "همچنین کد تایید به ایمیل a***@b.c نیز ارسال شد"},
        {Language::English, "Cancel", "Enter sent code", "Also verification code sent to a***@b.c"},
        {Language::Arabic, "إلغاء", "أدخل الرمز المرسل", "تم إرسال رمز التحقق أيضًا إلى a***@b.c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(languageCode(c.language)));
        const AppLocalizations texts(c.language);
        EXPECT_EQ(texts.cancel(), c.cancel);
        EXPECT_EQ(texts.enterSentCode(), c.enterSentCode);
        EXPECT_EQ(texts.verificationCodeAlsoSentTo("a***@b.c"), c.alsoSent);
    }
}

} // namespace
} // namespace halvoro
