/*
 * Checks a link against a short list of schemes before handing it to the desktop, and logs the
 * ones it refuses.
 */
#include "ui/shell/ExternalLinks.h"

#include "core/support/AppLogger.h"

#include <QDesktopServices>

namespace halvoro {

bool isExternalLink(const QUrl& url) {
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    // A mailto link has no host; its address is the path.
    return scheme == QLatin1String("mailto") && !url.path().isEmpty();
}

bool openExternalLink(const QUrl& url) {
    if (!isExternalLink(url)) {
        AppLogger::i(QStringLiteral("link refused: ") + url.toDisplayString());
        return false;
    }
    return QDesktopServices::openUrl(url);
}

} // namespace halvoro
