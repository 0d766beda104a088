/*
 * Rewords error replies in Persian or Arabic. inLanguage picks out the replies concerned, parses
 * the body and hands its "message" and "errors" to translateTexts, which walks down to the single
 * strings. Each string is matched against patterns built from the English column of one table, and
 * the field name found in it is carried over into the translation. Text that matches no pattern is
 * left alone.
 */
#include "ReplyLanguage.h"

#include "core/support/JsonCodec.h"

#include <QRegularExpression>

#include <vector>

namespace halvoro::fakeapi {
namespace {

// An English message ("%1": the field it names) and its Persian and Arabic wording.
struct Wording {
    const char* english;
    const char* persian;
    const char* arabic;
};

// The first matching row wins. A row may hold "%1" once at most, since a single captured field is
// filled in, and both translations need it wherever the English has it.
const Wording kWordings[] = {
    {"The %1 field is required.", "فیلد %1 الزامی است.", "حقل %1 مطلوب."},
    {"The %1 must be an integer.", "%1 باید عدد صحیح باشد.", "يجب أن يكون %1 عددًا صحيحًا."},
    {"The %1 must be a number.", "%1 باید عدد باشد.", "يجب أن يكون %1 رقمًا."},
    {"The %1 file is required.", "فایل %1 الزامی است.", "ملف %1 مطلوب."},
    {"The selected building is invalid.", "ساختمان انتخاب شده معتبر نیست.",
     "المبنى المحدد غير صالح."},
    {"No such guest access.", "چنین دسترسی مهمانی وجود ندارد.", "لا يوجد وصول ضيف كهذا."},
    {"The mobile format is invalid.", "قالب شماره موبایل نادرست است.",
     "تنسيق رقم الجوال غير صالح."},
    {"The verification code is not valid.", "کد تایید معتبر نیست.", "رمز التحقق غير صالح."},
    {"The shared list is required.", "فهرست اشتراک الزامی است.", "قائمة المشاركة مطلوبة."},
    {"The building is required.", "ساختمان الزامی است.", "المبنى مطلوب."},
    {"The code is required.", "کد الزامی است.", "الرمز مطلوب."},
    {"The request does not decipher.", "درخواست رمزگشایی نمی شود.", "تعذّر فك تشفير الطلب."},
    {"Unauthenticated.", "احراز هویت نشده است.", "غير مصادق عليه."},
    {"Not found.", "یافت نشد.", "غير موجود."},
};

// The English message as a pattern: the text around "%1" as it is, the field a name.
QRegularExpression patternOf(const QString& english) {
    // The pieces are escaped one by one so that the full stops stay literal. "The %1 must be a
    // number." accepts "user_id" or "user id" as the field, but not "items.0", as a dot is outside
    // the class. A row without "%1" stays one piece with no group.
    const QStringList around = english.split(QStringLiteral("%1"));
    QStringList escaped;
    for (const QString& part : around)
        escaped.append(QRegularExpression::escape(part));
    return QRegularExpression(QLatin1Char('^') + escaped.join(QStringLiteral("([\\w ]+)")) +
                              QLatin1Char('$'));
}

std::string translated(const std::string& message, bool persian) {
    // Compiled once, on first use, in the table's order, so that index `i` below means the same
    // row in both.
    static const std::vector<QRegularExpression> patterns = [] {
        std::vector<QRegularExpression> made;
        for (const Wording& wording : kWordings)
            made.push_back(patternOf(QString::fromUtf8(wording.english)));
        return made;
    }();
    const QString text = QString::fromStdString(message);
    for (std::size_t i = 0; i < std::size(kWordings); ++i) {
        const QRegularExpressionMatch match = patterns[i].match(text);
        if (!match.hasMatch()) continue;
        const QString target =
            QString::fromUtf8(persian ? kWordings[i].persian : kWordings[i].arabic);
        // Index 0 is the whole match, so a higher one means a field was captured: "The name field
        // is required." puts "name" in place of "%1". Rows without a field are used as they are.
        return (match.lastCapturedIndex() > 0 ? target.arg(match.captured(1)) : target)
            .toStdString();
    }
    return message;
}

// Works in place and at any depth, as "errors" may hold lists of texts per field. Object keys,
// numbers and booleans are not changed.
void translateTexts(Json& value, bool persian) {
    if (value.is_string()) {
        value = translated(value.get<std::string>(), persian);
    } else if (value.is_array() || value.is_object()) {
        for (Json& each : value)
            translateTexts(each, persian);
    }
}

} // namespace

// Only the first two characters count: "fa-IR" is Persian, while "en-US,fa" stays English. Replies
// with a status below 400 pass untouched, even if they carry a message.
ApiReply inLanguage(ApiReply reply, const std::string& acceptLanguage) {
    const std::string language = acceptLanguage.substr(0, 2);
    if ((language != "fa" && language != "ar") || reply.status < 400) return reply;
    Json body = parseJsonOrDiscarded(reply.body.toStdString());
    if (!body.is_object()) return reply;
    const bool persian = language == "fa";
    // The keys are checked first because indexing a missing one would add it to the reply as null.
    if (body.contains("message")) translateTexts(body["message"], persian);
    if (body.contains("errors")) translateTexts(body["errors"], persian);
    reply.body = jsonText(body);
    return reply;
}

} // namespace halvoro::fakeapi
