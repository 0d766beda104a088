/*
 * Converts between QDateTime and the date-time text exchanged with a server. Writing turns the
 * time into local time with milliseconds. Reading checks the text against one pattern, and the
 * server variant tries that local form first and leaves what it rejects, such as a text with a
 * zone, to Qt's ISO parser.
 */
#include "core/support/LocalDateTime.h"

#include <QRegularExpression>

namespace halvoro {

std::string localDateTimeText(const QDateTime& time) {
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString();
}

std::optional<QDateTime> parseLocalDateTime(std::string_view text) {
    static const QRegularExpression form(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})[ T](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,6}))?)?$)"));
    const auto match =
        form.match(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    if (!match.hasMatch()) return std::nullopt;
    // An absent seconds group captures an empty string, which toInt makes 0: "09:07" reads as
    // 09:07:00.
    const auto number = [&](int group) { return match.captured(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    // The fraction's first three digits are milliseconds: ".5" is 500 ms.
    const int ms = match.captured(7).leftJustified(3, QLatin1Char('0')).left(3).toInt();
    const QTime clock(number(4), number(5), number(6), ms);
    // The pattern only counts digits, so "2024-02-30" or hour 25 gets this far and is refused
    // here.
    if (!date.isValid() || !clock.isValid()) return std::nullopt;
    QDateTime result(date, clock, Qt::LocalTime);
    if (!result.isValid()) return std::nullopt;
    return result;
}

std::optional<QDateTime> parseServerDateTime(std::string_view text) {
    if (auto local = parseLocalDateTime(text)) return local;
    const QDateTime iso = QDateTime::fromString(
        QString::fromUtf8(text.data(), qsizetype(text.size())), Qt::ISODateWithMs);
    return iso.isValid() ? std::optional(iso) : std::nullopt;
}

} // namespace halvoro
