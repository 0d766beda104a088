#pragma once

#include <QColor>
#include <QString>
#include <QUrl>

namespace halvoro {

// A support message as rich text for a label: the message itself is escaped (it shows as typed,
// never as markup), line breaks kept, and its web and e-mail addresses become links in
// `linkColour`.
QString linkedMessageHtml(const QString& message, QColor linkColour);

// Whether a link of a support message may be handed to the system: only http, https and mailto
// addresses, so a message cannot make this computer open a file, run a program's scheme or
// anything else.
bool mayOpenMessageLink(const QUrl& link);

} // namespace halvoro
