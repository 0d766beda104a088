#pragma once

#include "core/support/Json.h"
#include "core/support/ServerGateway.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>

namespace halvoro {

// The help pages of a tag, from the maker's help web site.
class HelpManager : public QObject {
    Q_OBJECT

public:
    // Opens an address with the system's handler; false when it refuses.
    using UrlOpener = std::function<bool(const QString& url, const QString& authorization)>;
    // The end of a help request: "" when done, else what went wrong.
    using Done = std::function<void(const QString& error)>;

    // `gateway` outlives it; `token` gives the signed-in user's token.
    HelpManager(ServerGateway& gateway, QString helpSite, std::function<std::string()> token,
                UrlOpener openUrl);

    // Asks the server for the tag's help list: nothing for an empty list, the page itself for
    // one entry, `helpListReady` for more. A failed request or an answer that is no list is
    // reported to `done`.
    void showHelp(const std::string& tag, Done done);
    // The help site + "/helps/" + uuid + "?limitationTag=" + tag, both percent-encoded so that
    // no text of the server's changes the address's path or adds to its query.
    QString helpPageUrl(const std::string& uuid, const std::string& tag) const;
    // Opens helpPageUrl with the user's token; "Could not launch <address>" when refused.
    QString openHelpPage(const std::string& uuid, const std::string& tag) const;

Q_SIGNALS:
    // A tag has more than one help page: the screens offer the list.
    void helpListReady(const std::string& tag, const halvoro::Json& list);

private:
    ServerGateway& gateway_;
    QString helpSite_;
    std::function<std::string()> token_;
    UrlOpener openUrl_;
    // Answers that arrive after this manager is gone find it expired.
    std::shared_ptr<HelpManager*> self_ = std::make_shared<HelpManager*>(this);
};

} // namespace halvoro
