#pragma once

#include <QUrl>

namespace halvoro {

// Whether `url` may go to the system's handler: only a web page (http, https, with a host) or
// an e-mail address (mailto). Anything else a server's text could name (file:, a program's own
// scheme, a relative path) could run or open something on this computer.
bool isExternalLink(const QUrl& url);
// Opens `url` with the system's handler when it is such a link; false otherwise or when the
// handler refuses.
bool openExternalLink(const QUrl& url);

} // namespace halvoro
