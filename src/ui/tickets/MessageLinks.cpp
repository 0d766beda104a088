/*
 * Finds web and e-mail addresses in a plain message, rewrites the message as HTML with those
 * addresses as links, and decides by scheme which links may be opened. The message is walked once
 * from left to right: text between matches is escaped and copied, and each match is trimmed,
 * turned into a URL and written as an anchor. Opening is judged separately, when a link is
 * clicked.
 */
#include "ui/tickets/MessageLinks.h"

#include <QRegularExpression>

namespace halvoro {

namespace {

// A web address with its scheme or beginning with "www.", or an e-mail address.
const QRegularExpression& addressPattern() {
    static const QRegularExpression pattern(
        QStringLiteral(R"((?:https?://|www\.)[^\s<>"]+|[\w.%+-]+@[\w-]+(?:\.[\w-]+)*\.\w{2,})"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// Escaping comes first: the other order would turn the inserted "<br>" tags into visible text.
QString escaped(const QString& text) {
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

// The address a found text opens.
QUrl linkOf(const QString& found) {
    if (found.contains(QLatin1Char('@')) && !found.contains(QLatin1Char('/')))
        return QUrl(QStringLiteral("mailto:") + found, QUrl::TolerantMode);
    if (found.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
        return QUrl(QStringLiteral("http://") + found, QUrl::TolerantMode);
    return QUrl(found, QUrl::TolerantMode);
}

} // namespace

QString linkedMessageHtml(const QString& message, QColor linkColour) {
    QString html;
    qsizetype at = 0;
    auto matches = addressPattern().globalMatch(message);
    while (matches.hasNext()) {
        const auto match = matches.next();
        QString found = match.captured();
        // Sentence punctuation after an address is not part of it.
        while (!found.isEmpty() && QStringLiteral(".,;:!?)»،").contains(found.back()))
            found.chop(1);
        const QUrl link = linkOf(found);
        // A skipped match leaves `at` where it was, so its text is copied as plain text with the
        // next stretch.
        if (found.isEmpty() || !link.isValid()) continue;
        html += escaped(message.mid(at, match.capturedStart() - at));
        // All three values go in through one arg() call, which never rescans inserted text;
        // chained calls would take a "%20" in an address for a placeholder.
        html += QStringLiteral("<a href=\"%1\" style=\"color: %2;\">%3</a>")
                    .arg(QString::fromLatin1(link.toEncoded()).toHtmlEscaped(), linkColour.name(),
                         escaped(found));
        at = match.capturedStart() + found.size();
    }
    html += escaped(message.mid(at));
    return html;
}

bool mayOpenMessageLink(const QUrl& link) {
    const QString scheme = link.scheme().toLower();
    return link.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                              scheme == QLatin1String("mailto"));
}

} // namespace halvoro
