/*
 * Parses the support desk's time texts and formats times for output. Parsing matches the text's
 * shape first, then checks that the date and time exist, and last applies the zone mark.
 */
#include "core/model/ticket/TicketTime.h"

#include <QRegularExpression>

namespace halvoro {

std::optional<QDateTime> parseTicketTime(std::string_view text) {
    // Groups 1 to 6 are the date and time, 7 the fraction, 8 the "Z", and 9 to 11 the offset's
    // sign, hours and minutes. An optional group that is absent captures an empty text, which
    // toInt reads as 0.
    static const QRegularExpression form(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})[ T](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d+))?)?)"
                       R"((?:(Z)|([+-])(\d{2})(?::?(\d{2}))?)?$)"));
    const auto match =
        form.match(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    if (!match.hasMatch()) return std::nullopt;
    const auto number = [&](int group) { return match.captured(group).toInt(); };
    // The fraction's first three digits are milliseconds: ".5" is 500 ms.
    const int ms = match.captured(7).leftJustified(3, QLatin1Char('0')).left(3).toInt();
    const QDate date(number(1), number(2), number(3));
    const QTime clock(number(4), number(5), number(6), ms);
    if (!date.isValid() || !clock.isValid()) return std::nullopt;
    const bool utc = match.hasCaptured(8);
    const bool offset = match.hasCaptured(9);
    if (!utc && !offset) {
        const QDateTime local(date, clock, Qt::LocalTime);
        return local.isValid() ? std::optional(local) : std::nullopt;
    }
    QDateTime time(date, clock, Qt::UTC);
    if (offset) {
        const int hours = number(10);
        const int minutes = number(11);
        if (hours > 23 || minutes > 59) return std::nullopt;
        // For "12:00+03:30" this is (3 * 60 + 30) * 60 = 12600 seconds, and the result is 08:30
        // UTC.
        const int seconds = (hours * 60 + minutes) * 60;
        // "+03:30" is 3.5 hours ahead of UTC: the same instant is that much earlier in UTC.
        time = time.addSecs(match.captured(9) == QLatin1String("+") ? -seconds : seconds);
    }
    return time;
}

std::string ticketTimeText(const QDateTime& time) {
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

} // namespace halvoro
