/*
 * Walks the arguments once, skipping the program name, and takes a candidate guest code from an
 * option or from a link's query. Each candidate passes the same pattern check before it is kept.
 */
#include "app/StartArguments.h"

#include "core/support/AppLogger.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace halvoro {
namespace {

const QString kGuestOption = QStringLiteral("--guest");

std::optional<std::string> wellFormedCode(const QString& code) {
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_-]{1,128}$"));
    if (allowed.match(code).hasMatch()) return code.toStdString();
    AppLogger::i(QStringLiteral("guest code on the command line ignored: not a code"));
    return std::nullopt;
}

std::optional<QString> guestOfLink(const QString& argument) {
    const QUrl link(argument, QUrl::StrictMode);
    if (!link.isValid() || link.scheme().isEmpty() || !link.hasQuery()) return std::nullopt;
    const QUrlQuery query(link);
    // Only the exact key "guest" counts; a link with any other query gives no candidate.
    if (!query.hasQueryItem(QStringLiteral("guest"))) return std::nullopt;
    // Fully decoded, so the pattern check sees the real characters: "a%2Db" arrives as "a-b".
    return query.queryItemValue(QStringLiteral("guest"), QUrl::FullyDecoded);
}

} // namespace

StartArguments StartArguments::parse(const QStringList& arguments) {
    StartArguments start;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        std::optional<QString> code;
        // A trailing "--guest" with no value falls through to the link test and fails there,
        // having no scheme.
        if (argument == kGuestOption && i + 1 < arguments.size())
            code = arguments[++i];
        else if (argument.startsWith(kGuestOption + QLatin1Char('=')))
            code = argument.mid(kGuestOption.size() + 1);
        else
            code = guestOfLink(argument);
        // A later candidate replaces an earlier one.
        if (code) start.guestCode = wellFormedCode(*code);
    }
    return start;
}

} // namespace halvoro
