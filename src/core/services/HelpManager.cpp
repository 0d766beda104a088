/*
 * Finds the help pages for a tag and opens one in the system's handler. showHelp asks the server
 * for a list and, depending on its length, finishes, signals the list or opens the single page
 * through openHelpPage. Errors travel as text, and an empty text means success.
 */
#include "core/services/HelpManager.h"

#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <QUrl>

namespace halvoro {

namespace {

// Escapes everything but letters, digits and "-._~", so "a/b" becomes "a%2Fb". The result is plain
// ASCII, which makes fromLatin1 lossless.
QString encoded(const std::string& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(text)));
}

} // namespace

HelpManager::HelpManager(ServerGateway& gateway, QString helpSite,
                         std::function<std::string()> token, UrlOpener openUrl)
    : gateway_(gateway), helpSite_(std::move(helpSite)), token_(std::move(token)),
      openUrl_(std::move(openUrl)) {
    // helpPageUrl adds its own leading slash, so a site given with one or more at the end must
    // lose them all.
    while (helpSite_.endsWith(QLatin1Char('/')))
        helpSite_.chop(1);
}

void HelpManager::showHelp(const std::string& tag, Done done) {
    std::weak_ptr<HelpManager*> weak = self_;
    gateway_.call(Urls::getHelpList, {{"tag", tag}}, true,
                  [weak, tag, done = std::move(done)](std::optional<QByteArray> answer) {
                      // Once the manager is gone, `done` is not called either.
                      const auto self = weak.lock();
                      if (!self) return;
                      if (!answer) return done(QStringLiteral("help list request failed"));
                      const Json list = parseJsonOrDiscarded(answer->toStdString());
                      if (!list.is_array()) return done(QStringLiteral("help list is no list"));
                      if (list.empty()) return done({});
                      if (list.size() > 1) {
                          Q_EMIT(*self)->helpListReady(tag, list);
                          return done({});
                      }
                      const Json* uuid = json::find(list.front(), "uuid");
                      if (!uuid || !uuid->is_string())
                          return done(QStringLiteral("help entry without uuid"));
                      // Passes on openHelpPage's text, so a refused launch is reported like the
                      // other errors.
                      done((*self)->openHelpPage(uuid->get<std::string>(), tag));
                  });
}

QString HelpManager::helpPageUrl(const std::string& uuid, const std::string& tag) const {
    return helpSite_ + QStringLiteral("/helps/") + encoded(uuid) +
           QStringLiteral("?limitationTag=") + encoded(tag);
}

QString HelpManager::openHelpPage(const std::string& uuid, const std::string& tag) const {
    const QString url = helpPageUrl(uuid, tag);
    // The token is fetched at each opening, not stored, and travels beside the address, not inside
    // it.
    if (openUrl_(url, QStringLiteral("Bearer ") + QString::fromStdString(token_()))) return {};
    return QStringLiteral("Could not launch ") + url;
}

} // namespace halvoro
